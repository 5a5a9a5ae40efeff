#pragma once

namespace fd {

// One item of the workers shop, as far as the code built so far reads it.
class WorkerOfferData {
public:
    int Id = 0;      // "id"
    int IconId = 0;  // "icon_style": the number of the item's picture
};

}  // namespace fd
