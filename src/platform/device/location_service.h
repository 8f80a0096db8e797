#pragma once

#include <string>

namespace ludo::platform {

// The device's position service.
class LocationService {
  public:
    enum class Status { Stopped, Initializing, Running, Failed };
    struct Position {
        float latitude = 0;
        float longitude = 0;
    };

    virtual ~LocationService() = default;
    // Whether the user has location switched on for the device.
    virtual bool isEnabledByUser() const = 0;
    virtual void start(float desiredAccuracyMetres, float updateDistanceMetres) = 0;
    virtual Status status() const = 0;
    virtual Position lastPosition() const = 0;
    virtual void stop() = 0;
};

// The desktop reports no position: location is off as far as the client can tell.
class DesktopLocationService final : public LocationService {
  public:
    bool isEnabledByUser() const override { return false; }
    void start(float, float) override {}
    Status status() const override { return Status::Stopped; }
    Position lastPosition() const override { return {}; }
    void stop() override {}
};

std::string statusName(LocationService::Status status);

}  // namespace ludo::platform
