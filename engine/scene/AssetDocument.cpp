/*
 * Turns an asset path or a file into a format-checked JSON document, or throws SceneError with the
 * file's name. Load and LoadFile both go through ReadFile and then Parse, and Load first has
 * ReadText turn away paths that AssetPaths rejects. Cheap tests come first: size before the bytes
 * are read, nesting before the tree is built, format version last. Parse tests the size again
 * because its text need not come from ReadFile.
 */
#include "engine/scene/AssetDocument.h"

#include "engine/scene/AssetPaths.h"
#include "engine/scene/FieldReadContext.h"
#include "engine/scene/SceneError.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace rk
{

namespace
{

// Counted on the text, without building anything: a parser would first build the whole tree, and a file
// of brackets alone costs gigabytes as a tree.
bool NestsDeeperThan(std::string_view text, int limit)
{
    // With a limit of 256 the 256th open bracket passes and the 257th returns true. Unmatched
    // closers take the count below zero, but the parser then fails at the first of them.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        // Brackets inside a string are text and do not count: ["[["] only reaches depth 1. A
        // backslash skips the next character, so an escaped quote does not end the string.
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > limit)
            return true;
        else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}

std::string Megabytes(std::uintmax_t bytes)
{
    std::ostringstream text;
    // Three significant digits: 5000000 bytes print as "4.77 MB".
    text.precision(3);
    text << static_cast<double>(bytes) / (1024.0 * 1024.0) << " MB";
    return text.str();
}

} // namespace

std::string AssetDocument::FileName(const std::string& assetPath)
{
    // Resolve expects a valid path, so a refused one is reported just as it was written.
    if (!AssetPaths::IsValid(assetPath))
        return assetPath;
    return AssetPaths::Resolve(assetPath).generic_string();
}

nlohmann::json AssetDocument::Load(const std::string& assetPath)
{
    return Parse(ReadText(assetPath), FileName(assetPath));
}

nlohmann::json AssetDocument::LoadFile(const std::filesystem::path& file, const std::string& fileName)
{
    return Parse(ReadFile(file, fileName), fileName);
}

std::string AssetDocument::ReadText(const std::string& assetPath)
{
    const std::string fileName = FileName(assetPath);
    if (!AssetPaths::IsValid(assetPath))
        throw SceneError(fileName, "", "not a path inside the assets folder");
    return ReadFile(AssetPaths::Resolve(assetPath), fileName);
}

std::string AssetDocument::ReadFile(const std::filesystem::path& file, const std::string& fileName)
{
    std::error_code error;
    const std::uintmax_t bytes =
        std::filesystem::is_regular_file(file, error) ? std::filesystem::file_size(file, error) : 0;
    // A folder leaves `bytes` at 0 without setting an error, hence the second is_regular_file
    // test.
    if (error || !std::filesystem::is_regular_file(file, error))
        throw SceneError(fileName, "", "cannot open the file");
    // Checked before reading, so an oversized file is never read into memory.
    CheckSize(bytes, fileName);
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw SceneError(fileName, "", "cannot open the file");
    // One block read: copying through the stream buffer goes a character at a time, which the browser
    // build pays for in every level template it reads.
    std::string text(static_cast<std::size_t>(bytes), '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read sets eofbit and failbit but not badbit, so it passes here and is trimmed below.
    if (stream.bad())
        throw SceneError(fileName, "", "cannot read the file");
    // The file may have shrunk since its size was taken: gcount is what arrived, and the unused
    // zeros are dropped.
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return text;
}

nlohmann::json AssetDocument::Parse(const std::string& text, const std::string& fileName)
{
    CheckSize(text.size(), fileName);
    if (NestsDeeperThan(text, kMaxNesting))
        throw SceneError(fileName, "",
                         "arrays and objects nested more than " + std::to_string(kMaxNesting) +
                             " levels deep");
    nlohmann::json document;
    try
    {
        document = nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::exception& error)
    {
        throw SceneError(fileName, "", std::string("invalid JSON: ") + error.what());
    }
    CheckFormat(document, fileName);
    return document;
}

void AssetDocument::CheckFormat(const nlohmann::json& document, const std::string& fileName)
{
    // On a non-object, find returns end, which would be reported as a missing version instead of a
    // wrong type.
    if (!document.is_object())
        throw SceneError(fileName, "", "expected a JSON object, got " + FieldReadContext::Describe(document));
    const auto format = document.find("format");
    if (format == document.end())
        throw SceneError(fileName, "/format", "missing format version");
    // The type is tested first because get throws a library exception on a string. 1.0 and "1" are
    // refused too.
    if (!format->is_number_integer() || format->get<std::int64_t>() != kFormat)
        throw SceneError(fileName, "/format",
                         "unsupported format " + FieldReadContext::Describe(*format) +
                             " (this engine reads " + std::to_string(kFormat) + ")");
}

void AssetDocument::CheckSize(std::uintmax_t bytes, const std::string& fileName)
{
    if (bytes > kMaxBytes)
        throw SceneError(fileName, "",
                         "the file is " + Megabytes(bytes) + ", over the limit of " + Megabytes(kMaxBytes));
}

} // namespace rk
