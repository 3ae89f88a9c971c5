#pragma once
// The error codes the local network reports, modelled on the usual mediation codes.

namespace services
{

// Codes passed to the load-failed and display-failed callbacks.
struct AdNetworkErrorCodes
{
    // The load found no advert to serve.
    static constexpr int kNoFill = 204;
    // A show was asked for an ad unit with nothing loaded.
    static constexpr int kNotReady = -24;
    // A show was asked while another full-screen advert is on screen.
    static constexpr int kAlreadyShowing = -23;
};

} // namespace services
