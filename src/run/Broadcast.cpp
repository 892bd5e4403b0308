#include "run/Broadcast.hpp"

Broadcast& Broadcast::instance() {
    static Broadcast b;
    return b;
}

void Broadcast::init(const std::string& status) { m_status = status; }

void Broadcast::change(const std::string& status) { m_status = status; }

Broadcast::Status Broadcast::getStatus() const { return {m_status, false}; }

Broadcast::Line Broadcast::get() { return {}; }
