/*
 * Turns a location status into a fixed English word.
 */
#include "platform/device/location_service.h"

namespace ludo::platform {

std::string statusName(LocationService::Status status) {
    switch (status) {
        case LocationService::Status::Stopped:
            return "Stopped";
        case LocationService::Status::Initializing:
            return "Initializing";
        case LocationService::Status::Running:
            return "Running";
        case LocationService::Status::Failed:
            return "Failed";
    }
    // Reached by a value outside the four enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace ludo::platform
