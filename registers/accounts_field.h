#pragma once

#include "data/registers/register_objects_finance.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

class FO4Facade;
class NumberEdit;

// The account picker of an editor (picker 7, read-only): at most one at a
// time, shared by all the editor's account fields. The editor hands it its
// UM_PICKACCEPTED and UM_CHILDCLOSED with id 7.
class AccountPickerHost {
public:
    explicit AccountPickerHost(QWidget* editor) : editor_(editor) {}
    ~AccountPickerHost();

    // Makes and shows the picker positioned on the number; an open one is
    // only brought to the front. False when no picker could be made.
    bool Open(std::int32_t accountNumber);
    // The picker's current row as a new account (null when none), then the
    // picker is freed.
    std::unique_ptr<DO3Kptili> TakePick();
    // The picker has closed: freed and forgotten.
    void Closed();
    QWidget* picker() const { return picker_; }

private:
    QWidget* editor_;
    QPointer<QWidget> picker_;
};

// One account field of an editor: the number typed (NumberEdit), the account's
// name beside it and the speed button that opens the picker. The account
// itself is a reference of the editor's row object (an owned DO3Kptili, null
// or with id 0 for none); the field changes it only through these steps:
//
//  - Show: the reference made when missing, its number shown (0 empty), its
//    name in the label;
//  - leaving a changed field: empty or 0 clears the reference; a number of a
//    live account takes that account; another number opens the picker;
//  - a pick: the chosen account becomes the reference.
//
// At save, Confirm looks a number that differs from the held account up again
// (the picker may have been closed without a pick): no account with that
// number refuses the save with a message and the focus in the field.
class AccountField : public QObject {
    Q_OBJECT
public:
    using ReferenceOf = std::function<std::unique_ptr<DO3Kptili>*()>;
    using FacadeOf = std::function<FO4Facade*()>;

    AccountField(NumberEdit* edit, QLabel* nameLabel, QToolButton* button, AccountPickerHost& pickers,
                 ReferenceOf reference, FacadeOf facade);

    void Show();
    // The handlers of the field's events, by their role.
    void AfterEnter();
    void AfterExit();
    void SpeedButtonClick();
    void TakePick(std::unique_ptr<DO3Kptili> account);
    // True when the field and the held account agree (after a look-up again).
    bool Confirm();
    void SetEnabled(bool on);

    NumberEdit* edit() const { return edit_; }
    std::int32_t typedNumber() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::int32_t HeldNumber() const;

    NumberEdit* edit_;
    QLabel* nameLabel_;
    QToolButton* button_;
    AccountPickerHost& pickers_;
    ReferenceOf reference_;
    FacadeOf facade_;
    std::int32_t remembered_ = 0;
};

// Builds the row of an account field: the number, the speed button (hint as
// given) and the name label, named by the editor.
struct AccountFieldWidgets {
    NumberEdit* edit;
    QToolButton* button;
    QLabel* name;
};
AccountFieldWidgets MakeAccountFieldWidgets(QWidget* parent, const QString& editName, const QString& buttonName,
                                            const QString& labelName);

// The rows of the hand-built register editors, each a label ("Lbl" + the
// field's name without its prefix) and its field in the next row of layout.
NumberEdit* AddNumberRow(QGridLayout* layout, const QString& name, const QString& caption, int decimals, double minimum,
                         double maximum);
// A text field of at most maxLength characters.
QLineEdit* AddTextRow(QGridLayout* layout, const QString& name, const QString& caption, int maxLength);
// An account field: number, speed button and the account's name on one row.
AccountFieldWidgets AddAccountRow(QGridLayout* layout, const QString& editName, const QString& buttonName,
                                  const QString& labelName, const QString& caption);

} // namespace orvel
