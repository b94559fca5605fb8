#include <cstdio>

#include "app/GameApp.h"
#include "app/LaunchOptionsParser.h"

int main(int argc, char** argv) {
    auto parsed = velorun::LaunchOptionsParser::parse(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    velorun::GameApp app(*parsed.options);
    return app.run();
}
