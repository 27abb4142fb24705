#include "SimulatedDiscovery.h"

#include "Discovery.h"
#include "SimulatedTransport.h"
#include "SimulatorEnvironment.h"

#include <mutex>
#include <utility>

namespace {

struct Connection {
    std::mutex Lock;
    bool Chosen = false;
    std::shared_ptr<SimulatedKeyboard> Keyboard;
};

Connection& TheConnection() {
    static Connection connection;
    return connection;
}

// "1".."4"; anything else gives the default model.
int ModelFromEnvironment() {
    const auto text = EnvironmentPath(ENV_SIM_MODEL).native();
    if (text.size() == 1 && text[0] >= '0' + DEVICE_TYPE_ULVO_BLE &&
        text[0] <= '0' + DEVICE_TYPE_ULVO) {
        return text[0] - '0';
    }
    return DEFAULT_SIM_MODEL;
}

std::shared_ptr<SimulatedKeyboard> ConnectedKeyboard() {
    auto keyboard = CurrentSimulatedKeyboard();
    return keyboard && !keyboard->unplugged() ? keyboard : nullptr;
}

} // namespace

void UseSimulatedKeyboard(std::shared_ptr<SimulatedKeyboard> keyboard) {
    Connection& connection = TheConnection();
    std::lock_guard<std::mutex> guard(connection.Lock);
    connection.Keyboard = std::move(keyboard);
    connection.Chosen = true;
}

std::shared_ptr<SimulatedKeyboard> CurrentSimulatedKeyboard() {
    Connection& connection = TheConnection();
    std::lock_guard<std::mutex> guard(connection.Lock);
    if (!connection.Chosen) {
        connection.Keyboard = SimulatedKeyboardFromEnvironment();
        connection.Chosen = true;
    }
    return connection.Keyboard;
}

std::shared_ptr<SimulatedKeyboard> SimulatedKeyboardFromEnvironment() {
    auto keyboard = std::make_shared<SimulatedKeyboard>(ModelFromEnvironment());
    std::filesystem::path state = EnvironmentPath(ENV_SIM_STATE);
    if (state.empty()) {
        state = DefaultStatePath();
    }
    if (!state.empty()) {
        keyboard->useStateFile(state);
    }
    return keyboard;
}

bool FindKeyboardDevice() {
    return ConnectedKeyboard() != nullptr;
}

int DetectKeyboardType() {
    const auto keyboard = ConnectedKeyboard();
    return keyboard ? keyboard->deviceType() : DEVICE_TYPE_NONE;
}

CVornUtil* OpenKeyboardDevice() {
    auto keyboard = ConnectedKeyboard();
    return keyboard ? new SimulatedTransport(std::move(keyboard)) : nullptr;
}
