#pragma once

#include "shell/lists/middle_form_list.h"

#include <memory>

namespace orvel {

class COB1Tuoteryhma;

// "Tuoteryhmät": the stock groups by key, as a picker (window and picker id
// 217). It has no edit dialog. A digit or letter typed in the list asks for a
// group code and moves to the nearest group.
class TUIL1Tuoteryhma : public TVEK2Tablelist {
    Q_OBJECT
public:
    // A failure while binding the grid throws SilentAbort.
    TUIL1Tuoteryhma(QWidget* owner, TVEK1Database* database);

    std::unique_ptr<CVEK1Dao> CreateDao() override;
    void OpenEditor(std::uint8_t) override {}
    void SearchByCode() override { SearchGroup(); }
    void SearchByName() override { SearchGroup(); }

    // The group of the row under the cursor, or null.
    std::unique_ptr<COB1Tuoteryhma> GetSelectedGroup();

private:
    void SearchGroup();
};

// Makes the group list on the session's module 2, opened and in pick mode 217.
QWidget* BuildProductGroupPicker(QWidget* owner);

} // namespace orvel
