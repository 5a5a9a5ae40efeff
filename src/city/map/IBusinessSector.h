#pragma once

#include <string>

#include "vocabulary/Id.h"

namespace fd {

// The server's record of one business sector: its id (the number of its BusinessSectorsTypes)
// and its name. Main thread only.
class IBusinessSector {
public:
    IBusinessSector() = default;
    IBusinessSector(const IBusinessSector&) = delete;
    IBusinessSector& operator=(const IBusinessSector&) = delete;
    virtual ~IBusinessSector() = default;

    virtual Id<IBusinessSector> BusinessSectorType() const = 0;
    virtual void BusinessSectorType(Id<IBusinessSector> value) = 0;
    virtual const std::string& BusinessSectorName() const = 0;
    virtual void BusinessSectorName(std::string value) = 0;
};

}  // namespace fd
