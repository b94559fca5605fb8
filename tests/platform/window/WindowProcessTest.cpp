#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/window/Window.h"

namespace velorun {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBus = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* kRuntime = "XDG_RUNTIME_DIR";

std::optional<std::string> readEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void putEnv(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// Each case sets the two variables and a runtime folder of its own, and puts back what the
// test program had.
class WindowProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedBus_ = readEnv(kBus);
        savedRuntime_ = readEnv(kRuntime);
        runtime_ = fs::temp_directory_path() / ("velorun-runtime-" + std::to_string(::getpid()));
        fs::create_directories(runtime_);
    }
    void TearDown() override {
        if (socket_ >= 0) ::close(socket_);
        putEnv(kBus, savedBus_);
        putEnv(kRuntime, savedRuntime_);
        std::error_code ec;
        fs::remove_all(runtime_, ec);
    }

    void listenOnBusSocket() {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socket_, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (runtime_ / "bus").string();
        ASSERT_LT(path.size(), sizeof(address.sun_path));
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    }

    std::optional<std::string> savedBus_;
    std::optional<std::string> savedRuntime_;
    fs::path runtime_;
    int socket_ = -1;
};

// Without a bus SDL would fork a launcher for one; a bus that is there, named or at its
// usual socket, is kept.
TEST_F(WindowProcessTest, OnlyWhereNoSessionBusRunsIsTheLaunchPrevented) {
    putEnv(kRuntime, runtime_.string());
    putEnv(kBus, std::nullopt);
    Window::prepareProcess();
    EXPECT_EQ(readEnv(kBus), "disabled:");

    putEnv(kBus, "unix:path=/run/user/1000/bus");
    Window::prepareProcess();
    EXPECT_EQ(readEnv(kBus), "unix:path=/run/user/1000/bus");

    // A plain file of the socket's name is no bus.
    putEnv(kBus, std::nullopt);
    std::ofstream(runtime_ / "bus") << "not a socket";
    Window::prepareProcess();
    EXPECT_EQ(readEnv(kBus), "disabled:");

    fs::remove(runtime_ / "bus");
    listenOnBusSocket();
    putEnv(kBus, std::nullopt);
    Window::prepareProcess();
    EXPECT_EQ(readEnv(kBus), std::nullopt);

    putEnv(kRuntime, std::nullopt);
    Window::prepareProcess();
    EXPECT_EQ(readEnv(kBus), "disabled:");
}

}  // namespace
}  // namespace velorun
