/*
 * Turns failures into one error type and its message text.
 */
#include "RuntimeError.h"

#include <new>

namespace listora {

RuntimeError OutOfMemoryError() {
    return RuntimeError(ErrorNumber::OutOfMemory, "Out of memory");
}

// Call it only while an exception is being handled: the bare rethrow ends the program otherwise.
RuntimeError CaughtError() {
    try {
        throw;
    } catch (const RuntimeError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return OutOfMemoryError();
    }
}

std::string ErrorBoxText(const RuntimeError& error) {
    return "Error Number: " + std::to_string(error.Number()) + "\r\n" +
           "Description : " + error.Description();
}

} // namespace listora
