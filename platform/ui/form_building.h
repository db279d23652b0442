#pragma once

#include <QDoubleSpinBox>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QValidator>

#include <initializer_list>

class QAction;
class QApplication;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace orvel {

// Small builders for forms made in code: menus, toolbars and entry fields
// named as the windows name them, so two hundred windows do not repeat the
// same lines. Every object made gets its name as objectName.

// The tag of a menu item or tool button (kept in the action's data): the
// print commands read the print mode from it.
int ActionTag(const QAction* action);

// The window's menu bar "MainMenu", on top of its layout.
QMenuBar* AddMainMenu(QWidget* window);
QMenu* AddMenu(QMenuBar* bar, const QString& name, const QString& caption);
QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {},
                     int tag = 0);
QAction* AddMenuSeparator(QMenu* menu, const QString& name);

// The icons of the list toolbars, from the desktop's own icon theme.
enum class ToolIcon { Close, Print, Search, First, Prior, Next, Last, Refresh, Add, Change, Accept, Help, Custom };
QIcon StandardToolIcon(ToolIcon icon);

QToolBar* MakeToolBar(QWidget* parent, const QString& name);
// A button with its hint (tooltip); the caption is the hint too, for menus
// that show the toolbar's actions.
QAction* AddToolButton(QToolBar* bar, const QString& name, const QString& hint, ToolIcon icon, int tag = 0);
QAction* AddToolSeparator(QToolBar* bar, const QString& name);

// Read-only entry fields of every window get the window's background, so
// that nobody takes them for fields to type into. Added to the application's
// style sheet.
void ShowReadOnlyFieldsGrey(QApplication& application);

// A label and its field in the next row of a grid layout; the label's buddy
// is the field, so the label's "&" key focuses it.
QLabel* AddFieldRow(QGridLayout* layout, const QString& labelName, const QString& caption, QWidget* field);

// A page of two columns of field rows side by side, a gap between them.
struct TwoColumnPage {
    QGridLayout* left = nullptr;
    QGridLayout* right = nullptr;
};
TwoColumnPage MakeTwoColumnPage(QWidget* page);

// Radio buttons of items in box, named name plus their index, which is their
// id in the group, laid out column by column in columns columns (with four
// items in two, the first two stand in the left column); the box takes name.
// No button is checked.
QButtonGroup* FillRadioBox(QGroupBox* box, const QString& name, const QStringList& items, QObject* owner,
                           int columns = 1);
// Checks the button whose id is index, when the group has one.
void CheckRadio(QButtonGroup* group, int index);

// A framed choice in the next row of a column, across both its columns:
// radio buttons of the items in a box, laid out in columns (1: one under
// another), named groupName plus their index, which is their id in the group.
// No button is checked.
struct RadioChoiceBox {
    QGroupBox* box = nullptr;
    QButtonGroup* group = nullptr;
};
RadioChoiceBox AddRadioChoiceBox(QGridLayout* column, QWidget* parent, const QString& boxName, const QString& caption,
                                 const QString& groupName, const QStringList& items, int columns, QObject* owner);

// Checks and shapes typed text by a picture mask of one letter per
// character: "!" any character in upper case, "A" a letter in upper case,
// "9" a digit, "X" or "x" any character. The mask's length is the most that can be typed.
class PictureValidator final : public QValidator {
public:
    PictureValidator(QString mask, QObject* parent);
    State validate(QString& input, int& pos) const override;
    const QString& mask() const { return mask_; }

private:
    QString mask_;
};

// Puts the mask on the field: its validator and its maximum length.
void SetPictureMask(QLineEdit* edit, const QString& mask);

// What a number field tells, beside itself, when a key typed into it is
// refused (a letter, a sign or a separator it does not take).
inline const QString kNumbersOnlyText = QStringLiteral("Kenttään voi kirjoittaa vain luvun");

// A number field: whole numbers or decimals within a range, typed with a
// comma or a point (ReadNumberText) and shown with the comma. An empty field
// reads as 0. A refused key shows kNumbersOnlyText as a tip at the field.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    NumberEdit(int decimals, double minimum, double maximum, QWidget* parent = nullptr);

    double Value() const;
    // Shows the value with the field's decimals; with zeroBlank 0 leaves the field empty.
    void SetValue(double value, bool zeroBlank = false);
    int decimals() const { return decimals_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int decimals_;
    bool typing_ = false; // a key press is being handled
};

// A decimal spin box that reads and shows numbers as NumberEdit does: the
// comma and the point alike whatever the locale, no group separators, text
// that is no number refused.
class DecimalSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit DecimalSpinBox(QWidget* parent = nullptr);
    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
};

// Fields made in code look alike in every window.

// Pixels a field needs for characters of its widest glyphs (digits and
// capitals) beside its frame and margins.
int FieldWidthFor(const QWidget* field, int characters);
// A read-only field that shows a value the user does not type; the focus
// passes it over and its background is the window's (ShowReadOnlyFieldsGrey).
// A text view is at least as wide as characters and may grow; an amount view
// (right) is right-aligned and keeps that width, so amounts line up.
QLineEdit* MakeViewField(QWidget* parent, const QString& name, int characters, bool right = false);
// A money entry field: two decimals within plus or minus limit,
// right-aligned, as wide as an amount view of 13 digits.
NumberEdit* MakeMoneyField(QWidget* parent, const QString& name, double limit);

// One money field row of a form: where the field is kept, its name, its
// label's name and the label's caption.
struct MoneyFieldRow {
    NumberEdit** field;
    QString name;
    QString labelName;
    QString caption;
};
// Money fields (MakeMoneyField within limit) in the next rows of the column,
// each beside its label, made in the order given.
void AddMoneyFieldRows(QGridLayout* column, QWidget* parent, double limit, std::initializer_list<MoneyFieldRow> rows);

} // namespace orvel
