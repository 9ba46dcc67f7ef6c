// The open modeless dialogs: the main loop routes the user's actions to
// them and gives each one its idle call. The list never owns its dialogs.
#pragma once
#include <vector>

#include "framework/dialog.h"
#include "framework/lock.h"

class IDialogList {
public:
    virtual ~IDialogList() = default;
    virtual void Add(CDialog* dialog) = 0;
    virtual void Remove(CDialog* dialog) = 0;
    virtual void Clear() = 0;
    virtual void IdleAll() = 0;
    // 1 when an open dialog took the event.
    virtual int RouteMessage(const plat::DialogEvent& event) = 0;
};

class CDlgList : public IDialogList {
public:
    void Add(CDialog* dialog) override;
    void Remove(CDialog* dialog) override;
    void Clear() override;
    void IdleAll() override;
    int RouteMessage(const plat::DialogEvent& event) override;

private:
    std::vector<CDialog*> m_Dialogs;
    CCriticalSection m_Lock;
};
