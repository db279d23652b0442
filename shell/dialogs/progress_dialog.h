#pragma once

#include "shell/dialogs/ok_dialog.h"

#include <cstdint>

class QProgressBar;

namespace orvel {

// The progress window of long loops: a meter with its percentage and
// "Peruuta", which closes nothing and only sets Cancelled. The loop shows it
// non-modally, sets the meter after each record, lets pending events through
// (ProcessEvents) and stops when Cancelled is 1.
class TVEK3Slider : public TVEK3OK {
    Q_OBJECT
public:
    explicit TVEK3Slider(QWidget* owner);

    // record * 100 / count, 0 for an empty count.
    void SetProgress(int record, int count);
    // Lets the meter repaint and "Peruuta" be clicked.
    static void ProcessEvents();

    void ButtonPerClick();
    void reject() override;

    QProgressBar* OvcMeter1;
    std::uint8_t Cancelled = 0;
};

} // namespace orvel
