#pragma once

#include <optional>
#include <utility>

namespace platform {

// The one way this program returns a failure. A call that can fail and gives nothing else back returns its
// Failure: empty when the call worked, holding the error when it did not. A condition on it then reads the
// way it is meant:
//
//     if (const auto failure = writeAlbum(state))
//         services.messages.show(cannotWrite(*failure), title);
//
// A call that gives something back returns that (std::optional<T>, empty when there is none to give) or a
// small struct whose member `failure` says why not. A bool answers only the question its name asks
// (`hasPageFile`, `askYes`), never "it worked". The type is [[nodiscard]]: a failure that nobody looks at
// does not build; a caller that has nothing to do about one (a clean-up on the way out) says so with
// `std::ignore =`. No Qt here, so that the metafile helper uses it too.
template <typename Error> class [[nodiscard]] Failure : public std::optional<Error>
{
public:
    using std::optional<Error>::optional;
    Failure() = default;
    Failure(std::optional<Error> error) : std::optional<Error>(std::move(error)) {}

    friend bool operator==(const Failure&, const Failure&) = default;
    friend bool operator==(const Failure& failure, std::nullopt_t) { return !failure.has_value(); }
};

} // namespace platform
