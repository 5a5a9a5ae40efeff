#pragma once

namespace fd {

class BuyBuildingTooltip;
class UIPanelView;

// What a building panel declares to take the shared pieces the piece manager lends (see
// UIPieceManager): a panel that implements a marker gets that piece while it is shown.

class IUsesHeaderUIPiece {
public:
    virtual ~IUsesHeaderUIPiece() = default;
};

class IUsesRewardTimerUIPiece {
public:
    virtual ~IUsesRewardTimerUIPiece() = default;
};

class IUsesRotationButtonUIPiece {
public:
    virtual ~IUsesRotationButtonUIPiece() = default;
    // The rotation button was pressed while the panel holds the piece.
    virtual void RotationButtonCallback() = 0;
};

class IUsesBuyBuildingTooltipUIPiece {
public:
    virtual ~IUsesBuyBuildingTooltipUIPiece() = default;
    // The panel itself.
    virtual UIPanelView* Panel() = 0;
    // The tooltip lent to the panel now; none while it holds none.
    virtual BuyBuildingTooltip* GetBuyBuildingTooltip() const = 0;
    virtual void SetBuyBuildingTooltip(BuyBuildingTooltip* tooltip) = 0;
};

}  // namespace fd
