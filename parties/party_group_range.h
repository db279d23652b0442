#pragma once

#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

#include <QString>

#include <cstdint>
#include <functional>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace orvel {

// A field row of a prompt: the caption (label "Lbl" + name), the field and its
// browse button, which calls browse. An empty mask leaves the field free.
QLineEdit* AddBrowseRow(QWidget* parent, QGridLayout* grid, const QString& name, const QString& caption,
                        const QString& buttonName, const QString& mask, const std::function<void()>& browse);

// The group-code range of a party filter prompt: the fields "from"
// (NumRyhmasta) and "to" (NumRyhmaan), mask "iii", each with a browse button
// (SBRyhmasta, SBRyhmaan), and the one group picker of the party type that
// both share. The prompt keeps the picker among its own pickers.
class PartyGroupRange {
public:
    // partyType 1: customer groups (picker 39); 2: supplier groups (picker 92).
    PartyGroupRange(QWidget* prompt, PickerReferences& pickers, std::int16_t partyType);

    // Adds the two rows; a browse button calls browse with its tag (1 the
    // first field, 2 the last one).
    void AddRows(QWidget* parent, QGridLayout* grid, const QString& fromCaption, const QString& toCaption,
                 const std::function<void(int tag)>& browse);
    // Focuses the field of the tag and shows the picker, made on first use
    // located on that field's code.
    void Browse(int tag);
    // F5: the browse of the focused field; false when neither has the focus.
    bool BrowseFocused(const QWidget* focused);
    // For the prompt's PickAccepted: the picked group's code into the focused
    // field (else the field browsed last). false for another pick code.
    bool TakePicked(int pickCode, const QWidget* focused);

    int PickId() const;
    // The codes, 0 for an empty field.
    std::int16_t First() const;
    std::int16_t Last() const;
    // Empty for 0.
    void SetRange(std::int16_t first, std::int16_t last);

    QLineEdit* From = nullptr;
    QLineEdit* To = nullptr;

private:
    QWidget* prompt_;
    PickerReferences& pickers_;
    std::int16_t partyType_;
    QLineEdit* target_ = nullptr;
};

// A prompt of nothing but a group range: the customer-group range of the
// reports and the supplier list's group filter.
class PartyGroupRangePrompt : public TVEK3OK {
    Q_OBJECT
public:
    ~PartyGroupRangePrompt() override;

    void SetRange(std::int16_t first, std::int16_t last) { range_.SetRange(first, last); }
    std::int16_t FirstGroup() const { return range_.First(); }
    std::int16_t LastGroup() const { return range_.Last(); }
    // tag 1: the first field, 2: the last one.
    void SBRyhmastaClick(int tag);
    void MenuF5Click();

    QLineEdit* NumRyhmasta;
    QLineEdit* NumRyhmaan;
    QWidget* OpenPicker() const { return pickers_.Get(range_.PickId()); }

protected:
    PartyGroupRangePrompt(QWidget* owner, std::int16_t partyType, const QString& name, const QString& caption,
                          const QString& fromCaption, const QString& toCaption);
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    PickerReferences pickers_;
    PartyGroupRange range_;
};

} // namespace orvel
