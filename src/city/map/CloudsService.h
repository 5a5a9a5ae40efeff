#pragma once

namespace fd {

class CloudMediator;

// The clouds over the city's locked sectors, each shown by its mediator. Declared as far as the
// condition triggers use it; the clouds' own code implements it and binds it.
class CloudsService {
public:
    CloudsService() = default;
    CloudsService(const CloudsService&) = delete;
    CloudsService& operator=(const CloudsService&) = delete;
    virtual ~CloudsService() = default;

    // The mediator of the cloud with that id; null once the cloud has been removed.
    virtual CloudMediator* GetCloud(int cloudId) const = 0;
};

}  // namespace fd
