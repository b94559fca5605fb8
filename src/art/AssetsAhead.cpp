/*
 * Requests queue up as jobs, each holding one maker and a slot for its result; run() fills the
 * slots and finish() moves them into the resources. While running_ is valid the workers own jobs_,
 * so new requests and a second start are ignored until finish() has collected the work. Call
 * texture() and mesh() first, then start(), then finish().
 */
#include "art/AssetsAhead.h"

#include <system_error>

#include "platform/ParallelJobs.h"
#include "platform/Resources.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace velorun {

namespace {

constexpr std::size_t kMaxWorkers = 4;  // as many as the textures made side by side elsewhere

}  // namespace

AssetsAhead::~AssetsAhead() {
    // The task reaches jobs_ through this, so the members must outlive it.
    if (running_.valid()) running_.wait();
}

void AssetsAhead::texture(const Resources& resources, std::string name,
                          std::function<std::shared_ptr<Texture>()> make) {
    if (running_.valid() || resources.get<Texture>(name)) return;
    jobs_.push_back({std::move(name), std::move(make), {}, {}, {}});
}

void AssetsAhead::mesh(const Resources& resources, std::string name,
                       std::function<std::shared_ptr<Mesh>()> make) {
    if (running_.valid() || resources.get<Mesh>(name)) return;
    jobs_.push_back({std::move(name), {}, std::move(make), {}, {}});
}

void AssetsAhead::run() {
    ParallelJobs::run(jobs_.size(), kMaxWorkers, [this](std::size_t i) {
        Job& job = jobs_[i];
        if (job.makeTexture) job.texture = job.makeTexture();
        if (job.makeMesh) job.mesh = job.makeMesh();
    });
}

void AssetsAhead::start() {
    if (running_.valid() || jobs_.empty()) return;
    try {
        running_ = std::async(std::launch::async, [this] { run(); });
    } catch (const std::system_error&) {
        // finish() makes them on the calling thread
    }
}

void AssetsAhead::finish(Resources& resources) {
    if (running_.valid()) {
        // Rethrows whatever escaped run() and leaves running_ invalid, which opens the queue
        // again.
        running_.get();
    } else {
        run();
    }
    for (Job& job : jobs_) {
        // A name queued twice is made twice; the second result finds the first already added and
        // is dropped.
        if (job.texture && !resources.get<Texture>(job.name)) {
            job.texture->setName(job.name);
            resources.add<Texture>(job.name, std::move(job.texture));
        }
        if (job.mesh && !resources.get<Mesh>(job.name)) {
            job.mesh->setName(job.name);
            resources.add<Mesh>(job.name, std::move(job.mesh));
        }
    }
    jobs_.clear();
}

}  // namespace velorun
