#include "run/Broadcast.hpp"

#include "core/GameContext.hpp"

Broadcast& Broadcast::instance() { return core::GameContext::current().moduleState<Broadcast>(); }

void Broadcast::init(const std::string& status) { m_status = status; }

void Broadcast::change(const std::string& status) { m_status = status; }

Broadcast::Status Broadcast::getStatus() const { return {m_status, false}; }

Broadcast::Line Broadcast::get() { return {}; }
