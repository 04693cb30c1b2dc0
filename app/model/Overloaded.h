#pragma once

namespace daybrook {

// One visitor of a std::variant made of a lambda for each case.
template <typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

}  // namespace daybrook
