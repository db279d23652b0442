#pragma once

#include "shell/windows/memo_window.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace orvel {

class CBUS3Sidoskom;
class DO3Sidosdet;

// The memo of one party (SIDOSKOM) with the party's flag that shows the memo
// when an order of the party is opened. The customer's and the supplier's
// memo windows differ only in their captions, window id, party row and where
// the flag is written. Modal: load the party's memo, then exec().
class PartyMemoWindow : public TVEK3Memo {
    Q_OBJECT
public:
    ~PartyMemoWindow() override;

    // Memo and flag stored: 0; otherwise "Taltiointi virhe" and non-zero.
    int SaveText() override;
    bool IsModified() override;
    // Shows the window modally until it closes.
    void Exec();
    // Copies the party (of the window's own party class), shows its name and flag and reads its memo row (which
    // stays locked until the window saves or closes). 0 loaded (a null party
    // too: nothing is shown), 1 on any failure.
    int LoadMemo(const DO3Sidosdet* party);

    QLineEdit* ViewNimi;
    QCheckBox* CBNayttoon;

protected:
    struct Texts {
        const char* objectName;
        int windowId;
        const char* caption;
        // The label of ViewNimi and the check box's text.
        const char* partyLabel;
        const char* flagCaption;
        // The kind of party in the log ("customer", "supplier").
        const char* partyKind;
    };

    // party: an empty row of the window's own party class, kept as its copy.
    PartyMemoWindow(QWidget* owner, const Texts& texts, std::unique_ptr<DO3Sidosdet> party);

    // The show-memo flag of the copied party.
    virtual bool ShowFlag() const = 0;
    // Writes the show-memo flag of the party in its own transaction; 0 done.
    virtual int StoreShowFlag(std::int32_t partyId, bool on) = 0;

    DO3Sidosdet* Party() const { return party_.get(); }
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<DO3Sidosdet> party_;
    std::unique_ptr<CBUS3Sidoskom> memo_;
    const char* partyKind_;
    bool loadedFlag_ = false;
    bool hadMemo_ = false;
    bool open_ = false;
    bool closing_ = false;
};

} // namespace orvel
