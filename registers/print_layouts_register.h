#pragma once

#include "data/registers/register_objects_layout.h"
#include "data/registers/register_tables_layout.h"
#include "registers/code_register_editor.h"
#include "registers/code_register_list.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

namespace orvel {

// The caption of the layout list for a kind ("Ostotilauslomakkeet"), and the
// start of its field list's caption ("Ostotilauslomakkeen"); empty for a kind
// without one (parcel labels and cash invoices have no field-list start).
QString PrintFormListCaption(int kind);
QString PrintFormFieldListStart(int kind);

// The list's view of LOMAKE: live layouts, of one kind once the list has one.
class TDV3Lomake : public TDB3Lomake {
public:
    using TDB3Lomake::TDB3Lomake;
    void OpenTable() override;
    // Live rows of the kind; 0: live rows of every kind.
    void SetKind(std::int16_t kind);

private:
    std::int16_t kind_ = 0;
};

class TUIL4Lomkentta;

// The print layouts of one document kind, "Lomakkeet" (window and picker 220),
// in one order; the code search finds the layout with that number, or no move.
// It has no menu item: it is opened only as a picker (from the customer and
// supplier cards and the printing settings), and keeps its editing there.
class TUIL4Lomake : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Lomake(QWidget* owner, std::uint8_t pickerMode);
    ~TUIL4Lomake() override;

    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    // The "&Näytä" menu stays in pick mode: the field rows are reached only here.
    void ShowExtraMenus(bool) override {}

    // Keeps the kind, captions the list for it and shows only its layouts.
    void SetPrintType(std::int16_t kind);
    // "&Näytä" > "&Lomakkeen kentät": the field rows of the current layout.
    void MenuNLomkentatClick();
    TUIL4Lomkentta* FieldList() const { return fieldList_; }

    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;

    QMenu* MenuNayta;
    QAction* MenuNLomkentat;
    std::int16_t PrintType = 0;

protected:
    void ChildClosed(int windowId) override;

private:
    TDV3Lomake* View() const { return static_cast<TDV3Lomake*>(VEKView.get()); }
    QPointer<TUIL4Lomkentta> fieldList_;
};

// The editor of one layout; a new layout gets the list's kind.
class TUIE4Lomake : public CodeRegisterEditor<DO3Lomake> {
    Q_OBJECT
public:
    TUIE4Lomake(QWidget* ownerList, std::uint8_t newMode, std::int16_t kind);

    void FieldsToObject() override;
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override;

    QLineEdit* NumLomakeno;
    QLineEdit* EditLomakenimi;

protected:
    // The layouts have no help of their own.
    void BtnApuaClick() override {}

private:
    std::int16_t kind_;
};

// The view of LOMKENTTA: the rows of one layout (the rows have no TILA).
class TDV3Lomkentta : public TDB3Lomkentta {
public:
    using TDB3Lomkentta::TDB3Lomkentta;
    void OpenTable() override;
    void SetLayoutId(std::int32_t layoutId);

private:
    std::int32_t layoutId_ = -1;
};

// The field rows of one layout, "Lomakkeen kentät" (window 240). A field row
// has no TILA, so "&Poista" removes it for good.
class TUIL4Lomkentta : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Lomkentta(QWidget* owner, std::uint8_t pickerMode);

    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    void DeleteCurrent() override;

    // Keeps a copy of the layout, captions the list for it and shows its rows.
    void SetLayout(const DO3Lomake& layout);
    const DO3Lomake& Layout() const { return layout_; }

    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;

private:
    TDV3Lomkentta* View() const { return static_cast<TDV3Lomkentta*>(VEKView.get()); }
    DO3Lomake layout_;
};

// The editor of one field row of the list's layout.
class TUIE4Lomkentta : public CodeRegisterEditor<DO3Lomkentta> {
    Q_OBJECT
public:
    TUIE4Lomkentta(QWidget* ownerList, std::uint8_t newMode, std::int32_t layoutId, std::int16_t layoutNumber);

    void UpdateCaption() override;
    void FieldsToObject() override;

    QLineEdit* NumKentta;
    QLineEdit* NumArvo;
    QLineEdit* NumVaaka;
    QLineEdit* NumPysty;
    QLineEdit* EditTeksti;

protected:
    void BtnApuaClick() override {}

private:
    std::int32_t layoutId_;
    std::int16_t layoutNumber_;
};

// Picker 220 for the printing settings: the layouts of the kind, positioned on
// the number; waits until the user picks one (its number) or closes the list
// (nothing).
std::optional<int> PickPrintLayoutNumber(QWidget* owner, int printType, int layoutNumber);

} // namespace orvel
