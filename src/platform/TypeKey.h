#pragma once

namespace velorun {

// A distinct address per type, compared instead of asking the type system at run time.
template <class T>
struct TypeKey {
    static constexpr char tag = 0;
    static constexpr const void* of() { return &tag; }
};

}  // namespace velorun
