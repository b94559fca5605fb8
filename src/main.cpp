#include <cstdio>
#include <string>

#include "app/GameApp.h"
#include "app/LaunchOptionsParser.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    auto parsed = velorun::LaunchOptionsParser::parse(argc, argv);
    if (!parsed.options) {
        // Help is many lines; an error is one, and may quote what was typed.
        const std::string message =
            parsed.exitCode == 0 ? parsed.message : velorun::Log::escaped(parsed.message);
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", message.c_str());
        return parsed.exitCode;
    }
    velorun::GameApp app(*parsed.options);
    return app.run();
}
