#include "RuntimeError.h"

namespace listora {

std::string ErrorBoxText(const RuntimeError& error) {
    return "Error Number: " + std::to_string(error.Number()) + "\r\n" +
           "Description : " + error.Description();
}

} // namespace listora
