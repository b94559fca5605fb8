#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace velorun {

class Mesh;
class Resources;
class Texture;

// Generated textures and meshes made on worker threads while the caller goes on with other
// work. Each is a pure function asked for by name; only what the resources lack when it is
// asked for is made. finish() waits and adds what was made under its name (unless the name was
// added meanwhile), so whoever asks the resources for it afterwards finds it there: the same
// assets as making them then, only sooner.
class AssetsAhead {
  public:
    AssetsAhead() = default;
    AssetsAhead(const AssetsAhead&) = delete;
    AssetsAhead& operator=(const AssetsAhead&) = delete;
    ~AssetsAhead();

    void texture(const Resources& resources, std::string name,
                 std::function<std::shared_ptr<Texture>()> make);
    void mesh(const Resources& resources, std::string name,
              std::function<std::shared_ptr<Mesh>()> make);
    // Starts making what was asked for; without a thread to be had, finish() makes it.
    void start();
    void finish(Resources& resources);

  private:
    struct Job {
        std::string name;
        std::function<std::shared_ptr<Texture>()> makeTexture;
        std::function<std::shared_ptr<Mesh>()> makeMesh;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Mesh> mesh;
    };
    void run();

    std::vector<Job> jobs_;
    std::future<void> running_;
};

}  // namespace velorun
