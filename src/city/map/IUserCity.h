#pragma once

#include <string>

#include "core/types/Id.h"

namespace fd {

// The player's city as the profile's "city" describes it: its id (sent with several requests),
// name and happiness. One per context; the profile's answer is read into it. Its maps come with
// the city map. Main thread only.
class IUserCity {
public:
    IUserCity() = default;
    IUserCity(const IUserCity&) = delete;
    IUserCity& operator=(const IUserCity&) = delete;
    virtual ~IUserCity() = default;

    virtual const std::string& CityName() const = 0;
    virtual void CityName(std::string value) = 0;
    virtual fd::Id<IUserCity> Id() const = 0;
    virtual void Id(fd::Id<IUserCity> value) = 0;
    // The city's happiness in percent.
    virtual int Happiness() const = 0;
    virtual void Happiness(int value) = 0;
};

}  // namespace fd
