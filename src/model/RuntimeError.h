#pragma once

#include <stdexcept>
#include <string>

namespace listora {

// The program's one failure type: a number in the classic run-time error numbering and a
// description for the user. Commands catch it and show the error box.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    int Number() const { return number_; }
    std::string Description() const { return what(); }

private:
    int number_;
};

namespace ErrorNumber {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIoError = 57;
inline constexpr int DiskFull = 61;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int InvalidPropertyIndex = 381;
inline constexpr int Cancel = 32755;
} // namespace ErrorNumber

// The error an allocation failure is shown as: 7, "Out of memory".
RuntimeError OutOfMemoryError();

// For a command's catch (...): the failure being handled as a RuntimeError, an allocation
// failure as OutOfMemoryError(). Anything else is thrown on.
RuntimeError CaughtError();

// Text of the error box: "Error Number: <n>\r\nDescription : <description>".
std::string ErrorBoxText(const RuntimeError& error);

// The application title that every box without a title of its own carries.
inline constexpr const char* kAppTitle = "Listora 1.4";
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 4;

} // namespace listora
