#pragma once

#include "data/reports/free_form_staff.h"
#include "reports/framework/free_form_window.h"

namespace orvel {

// "Myyjä vapaamuotoinen" (report 74): the live staff members with the columns
// the user chooses; no criteria. OK in the chooser builds a shown list again
// even when no column is left, which hides it.
class TUIR3Myyjavapaa : public TVEK3Vapaarapform {
    Q_OBJECT
public:
    explicit TUIR3Myyjavapaa(QWidget* owner);

    // The data module, owned by the base.
    TDR3Myyjavapaa* TableForm;

protected:
    void BuildSql() override;
};

} // namespace orvel
