// Sounds registered by name are made once per process, and not at all for a device nobody hears.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

#include "MixingDevice.h"
#include "OutputMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rk
{
namespace
{

// A registered sound that counts how often it is made; each test uses a name of its own.
class CountedSound
{
public:
    // The length is handed over at registration as well as being used by the maker, so the library
    // can know it without making the sound.
    CountedSound(const std::string& name, double seconds, float level = 0.5f) : m_Name(name)
    {
        // The library keeps the maker after the test; it must not point into a finished test's frame.
        AudioLibrary::RegisterSound(name, seconds,
                                    [made = m_Made, seconds, level]
                                    {
                                        ++*made;
                                        SampleBuffer buffer;
                                        // Fills the buffer with one constant level, so its peak is
                                        // known in advance. The buffer's default sample rate turns
                                        // the length into a sample count.
                                        buffer.samples.assign(std::size_t(seconds * buffer.sampleRate),
                                                              level);
                                        return buffer;
                                    });
    }

    const std::string& Name() const { return m_Name; }
    int Made() const { return *m_Made; }

private:
    std::string m_Name;
    // Initialised before the constructor body runs, so the maker captures a valid pointer. Both
    // then share one count, which lives as long as either of them.
    std::shared_ptr<int> m_Made = std::make_shared<int>(0);
};

TEST(AudioLibrarySounds, ADeviceNobodyHearsMakesNothingButKeepsTheSoundsTime)
{
    CountedSound sound("unheard", 0.2);
    // Without mixUnheard the dummy driver runs no mixer. The device is held until the test ends,
    // so others that acquire one share it.
    auto device = AudioDevice::Acquire({.driver = "dummy"});
    ASSERT_FALSE(device->IsOpen());
    World world;

    auto clip = AudioLibrary::Get(sound.Name());
    EXPECT_EQ(clip->Chunk(), nullptr);
    // No samples exist here, so this length can only come from the registration.
    EXPECT_DOUBLE_EQ(clip->Length(), 0.2);
    auto* source = world.CreateGameObject("speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(clip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(test::WaitUntil([&] { return !source->isPlaying(); }));
    // Checked last, so it covers looking the sound up, playing it and waiting for its end.
    EXPECT_EQ(sound.Made(), 0);
}

TEST(AudioLibrarySounds, AMixingDeviceMakesEachSoundOnceForEveryWorld)
{
    CountedSound sound("once", 0.1);
    auto device = test::AcquireMixingDevice();
    // A weak pointer, so the test does not itself keep a clip alive from one world to the next. It
    // starts empty, so the check in the first pass holds trivially.
    std::weak_ptr<AudioClip> first;
    for (int worlds = 0; worlds < 3; ++worlds)
    {
        World world;
        auto clip = AudioLibrary::Get(sound.Name());
        ASSERT_NE(clip->Chunk(), nullptr);
        EXPECT_NEAR(clip->Length(), 0.1, 0.001);
        EXPECT_TRUE(first.expired()) << "a torn-down world's clip must be gone";
        first = clip;
    }
    // The clips died with their three worlds, yet the maker ran once, so what it made must outlive
    // the clips built from it.
    EXPECT_EQ(sound.Made(), 1);
}

TEST(AudioLibrarySounds, NothingIsMadeBeforeTheFirstUse)
{
    CountedSound sound("lazy", 0.1);
    auto device = test::AcquireMixingDevice();
    World world;
    EXPECT_TRUE(AudioLibrary::IsRegisteredSound(sound.Name()));
    // Neither registering the name nor asking whether it is registered may run the maker; the
    // first Get does.
    EXPECT_EQ(sound.Made(), 0);
    AudioLibrary::Get(sound.Name());
    EXPECT_EQ(sound.Made(), 1);
}

TEST(AudioLibrarySounds, RegisteringANameAgainReplacesItsSoundAndClip)
{
    auto device = test::AcquireMixingDevice();
    test::OutputMeter meter;
    World world;
    CountedSound quiet("swapped", 0.5, 0.05f);
    auto before = AudioLibrary::Get(quiet.Name());
    // Registers the same name again at ten times the level, so the output tells which of the two
    // sounds is playing.
    CountedSound loud("swapped", 0.5, 0.5f);
    auto after = AudioLibrary::Get(loud.Name());

    // The old clip is still held here, so the new one cannot reuse its address and the pointers
    // can be compared reliably.
    EXPECT_NE(before, after);
    EXPECT_EQ(loud.Made(), 1);
    auto* source = world.CreateGameObject("speaker")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetClip(std::string("swapped"));
    // Looping keeps the half-second sound going for as long as the meter needs to collect its
    // buffers.
    source->SetLoop(true);
    source->Play();
    meter.Reset();
    ASSERT_TRUE(meter.WaitForBuffers(4));
    // The threshold lies between the two levels: the old sound at 0.05 cannot reach it, while the
    // new one at 0.5 can.
    EXPECT_GT(meter.Peak(), 0.25f) << "the new sound plays, not the one it replaced";
}

TEST(AudioLibrarySounds, AnUnregisteredNameIsLookedForAsAFileAndFailsNamingIt)
{
    World world;
    EXPECT_FALSE(AudioLibrary::IsRegisteredSound("trumpet"));
    try
    {
        AudioLibrary::Get("trumpet");
        FAIL() << "an unknown sound was found";
    }
    catch (const std::runtime_error& error)
    {
        // The name must appear in the message, so whoever reads the error can tell which sound was
        // asked for.
        EXPECT_NE(std::string(error.what()).find("trumpet"), std::string::npos) << error.what();
    }
}

TEST(AudioLibrarySounds, RegisteredNamesAreListedSorted)
{
    // Registered in reverse alphabetical order, so a list in order of registration would fail the
    // checks below.
    CountedSound zebra("zz-listed", 0.1);
    CountedSound apple("aa-listed", 0.1);
    std::vector<std::string> names = AudioLibrary::RegisteredSounds();
    auto a = std::find(names.begin(), names.end(), "aa-listed");
    auto z = std::find(names.begin(), names.end(), "zz-listed");
    ASSERT_NE(a, names.end());
    ASSERT_NE(z, names.end());
    EXPECT_LT(a, z);
    // Covers the whole list, including names that other tests in this process have registered.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

} // namespace
} // namespace rk
