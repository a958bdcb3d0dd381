/*
 * Turns a line position too large for 16 bits into a thrown error; the position appears only in
 * the message, as callers do the comparing.
 */
#include "ClassicCut.h"

#include "RuntimeError.h"

#include <string>

namespace listora {

void FailOverflow(size_t lineNumber, size_t position) {
    throw RuntimeError(ErrorNumber::Overflow, "Overflow: line " + std::to_string(lineNumber) +
                                                  " has its first \"=\" at position " +
                                                  std::to_string(position) +
                                                  ", beyond what a line position can hold");
}

} // namespace listora
