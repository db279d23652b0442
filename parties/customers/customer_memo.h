#pragma once

#include "shell/memo_window.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace orvel {

class CBUS3Sidoskom;
class DO3Asiakas;

// The customer's memo (window 205) with the flag that shows it when a sales
// order for the customer is opened. Modal: LoadPartyMemo, then exec().
class TUIM3Asiakas : public TVEK3Memo {
    Q_OBJECT
public:
    explicit TUIM3Asiakas(QWidget* owner);
    ~TUIM3Asiakas() override;

    // 0 loaded (a null customer too: nothing is shown), 1 on any failure.
    int LoadPartyMemo(const DO3Asiakas* customer);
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
    std::unique_ptr<DO3Asiakas> customer_;
    std::unique_ptr<CBUS3Sidoskom> memo_;
    bool loadedFlag_ = false;
    bool hadMemo_ = false;
    bool open_ = false;
    bool closing_ = false;
};

} // namespace orvel
