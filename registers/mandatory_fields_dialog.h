#pragma once

#include "registers/settings_dialog_base.h"

#include <utility>
#include <vector>

class QCheckBox;

namespace orvel {

// "Pakolliset kentät": which fields of the sales order, product card,
// customer card and salesperson card must be filled; group 1.
class TUIA4Pakkentat : public TVEK4Editconf {
    Q_OBJECT
public:
    explicit TUIA4Pakkentat(QWidget* owner);

    void SettingsToControls() override;
    void ControlsToSettings() override;
    bool IsModified() override;
    bool ValidateFields() override;
    int SaveSettings() override;
    void InitControls() override;

    // Every check box with its flag, in page and tab order.
    const std::vector<std::pair<QCheckBox*, bool SettingsValues::*>>& Flags() const { return flags_; }

private:
    std::vector<std::pair<QCheckBox*, bool SettingsValues::*>> flags_;
};

} // namespace orvel
