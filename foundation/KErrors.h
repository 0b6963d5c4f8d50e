#pragma once

#include <stdexcept>

namespace KestLib {

/// Raised by a member that the library declares but does not offer.
class KNotImplemented : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Raised when bytes or text from outside do not have the form they should.
class KFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace KestLib
