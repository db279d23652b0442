#pragma once

#include "shell/memo_window.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace orvel {

class CBUS3Sidoskom;
class DO3Toimitta;

// The supplier's memo (window 227) with the flag that shows it when a purchase
// order of the supplier is opened. Modal: LoadPartyMemo, then exec().
class TUIM3Toimitta : public TVEK3Memo {
    Q_OBJECT
public:
    explicit TUIM3Toimitta(QWidget* owner);
    ~TUIM3Toimitta() override;

    // 0 loaded (a null supplier too: nothing is shown), 1 on any failure.
    int LoadPartyMemo(const DO3Toimitta* supplier);
    // Memo and flag stored: 0; otherwise "Taltiointi virhe" and non-zero.
    int SaveText() override;
    bool IsModified() override;
    // Shows the window modally until it closes.
    void exec();

    QLineEdit* ViewNimi;
    QCheckBox* CBNayttoon;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<DO3Toimitta> supplier_;
    std::unique_ptr<CBUS3Sidoskom> memo_;
    bool loadedFlag_ = false;
    bool hadMemo_ = false;
    bool open_ = false;
    bool closing_ = false;
};

} // namespace orvel
