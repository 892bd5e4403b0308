#pragma once
#include "core/GameContext.hpp"

#include <memory>

// What a later subsystem provides and an earlier one calls sits behind a service interface of
// this folder. The interface's own methods are what happens while the service is absent; the
// subsystem that builds it installs an implementation into the current game context at start
// (app/Registrations.cpp), a test its fake, and the call forms (`BannerAd::show`,
// `VostrelLevelList::getClearTerms`, ...) forward to whichever is in force.
namespace services {

template <typename Service> struct Installed { std::unique_ptr<Service> impl = std::make_unique<Service>(); };

// The implementation in force in the current game context.
template <typename Service> Service& current() {
    return *core::GameContext::current().moduleState<Installed<Service>>().impl;
}

// Puts an implementation in force in the current game context; null puts back the default.
template <typename Service> void install(std::unique_ptr<Service> impl) {
    core::GameContext::current().moduleState<Installed<Service>>().impl =
        impl ? std::move(impl) : std::make_unique<Service>();
}

} // namespace services
