// CItemScreen: a screen of clickable items that the cursor keys walk. Each
// key moves the pointer to the centre of the item it leads to from the
// hovered one, waiting for the key's release before and after the move.
#pragma once
#include "engine/screens/fademode.h"

class CItemScreen : public CFadeMode {
public:
    int DumpHover() const override { return m_nHover; }

protected:
    void OnUp() override { MoveTo(kScreenInputUp); }
    void OnDown() override { MoveTo(kScreenInputDown); }
    void OnLeft() override { MoveTo(kScreenInputLeft); }
    void OnRight() override { MoveTo(kScreenInputRight); }

    // The item `input` (one of the four cursor inputs) leads to from the
    // hovered item, or kNoItem.
    virtual int Neighbour(int input) const = 0;
    // The pointer goes only onto items that can be chosen now.
    virtual bool Reachable(int /*item*/) const { return true; }
    virtual const ButtonItem& Item(int item) const = 0;

    int m_nHover = kNoItem;

private:
    void MoveTo(int input);
};
