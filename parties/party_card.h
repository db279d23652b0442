#pragma once

#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/picker_references.h"

#include <QMap>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace orvel {

class CBUS3Sidosdet;
class DA3OrvelDbObj;
class DO3Sidoslaji;
class DO3Sidosdet;
class NumberEdit;

// What sets the customer card and the supplier card apart in the parts they
// share: names, the caption and the key-and-number prompt's texts.
struct PartyCardTexts {
    const char* cardName;
    // PartyType: 1 customer, 2 supplier (the groups the group field takes).
    std::int16_t partyType;
    // The window caption is this followed by the name.
    const char* captionPrefix;
    const char* keyNumberCaption;
    const char* numberLabel;
    // Shown when the card would be saved without a number.
    const char* numberMissing;
    // The popup item that clears a party field (Ctrl+Del).
    const char* clearItemName;
    const char* clearItemCaption;
    // Width of the name shown beside a code, in average characters.
    int referenceViewChars;
};

// The references that every party has (SIDOSDET's, and the role row's
// group): the card base shows, looks up, picks and takes them itself.
enum class SharedRef { None, Group, PaymentTerms, Currency, DeliveryMethod, DeliveryTerms, VatCode, Account };

// One reference field of a party card: a code typed (looked up without a
// message; an unknown code opens the field's picker) or a row picked from the
// field's picker. A party field shows the picked party's name and only its
// picker or Ctrl+Del changes it.
struct ReferenceRow {
    int kind;
    const char* editName;
    const char* caption;
    // A picture mask ("999") or none; numeric fields read 0 as empty.
    const char* mask;
    int maxLength;
    // Null for a party field, which shows the name in the field itself.
    const char* viewName;
    const char* buttonName;
    const char* hint;
    int pickId;
    bool numeric;
    bool partyField;
    // None: a reference of the derived card's own.
    SharedRef shared = SharedRef::None;
};

// The row of a reference when it holds one (an id), else null.
template <typename T> T* LiveRef(const std::unique_ptr<T>& ref) {
    return ref != nullptr && ref->RecordId != 0 ? ref.get() : nullptr;
}

// The object into the reference when it is of the reference's class; null clears it.
template <typename T> void TakeRef(std::unique_ptr<T>& ref, const DA3OrvelDbObj* object) {
    if (object == nullptr || dynamic_cast<const T*>(object) != nullptr)
        T::AssignRef(ref, object);
}

// The party part of a picked customer or supplier into a plain SIDOSDET
// reference (an invoicing party, a forwarder); null clears it.
void TakePartyRef(std::unique_ptr<DO3Sidosdet>& ref, const DA3OrvelDbObj* object);

// The base of the customer and supplier cards: the name and number fields'
// rules, the key-and-number prompt before a save, the reference fields with
// their pickers, F5 and Ctrl+Del, and the modified state over the fields and
// the check boxes and radio groups of the derived card.
class PartyCard : public TVEK3Editdb {
    Q_OBJECT
public:
    ~PartyCard() override;

    void ResetRecord(std::uint8_t clearObject) override;
    std::uint8_t IsModified() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;

    // Before every save: when the name changed, the key and number prompt
    // (the number fixed for an existing party); then a number and a key must
    // be there. 0 go on, 1 refuse.
    int ConfirmKeyAndNumber();
    // Records the number taken in the prompt as used, once.
    void StoreTakenNumber();
    // Shows the references of a kind (0: all) in their fields.
    void ShowReferences(int kind);
    // On leaving a changed code field: clears, looks up or opens the picker.
    void ResolveCodeField(int kind);
    // The object (freed here) into the reference of the kind.
    void AssignReference(int kind, std::unique_ptr<DA3OrvelDbObj> object, bool focus);
    // The browse button of the kind: the field's picker, made on first use
    // and made anew when another field opened it last.
    void BrowseReference(int kind);
    void MenuF5Click();
    // Ctrl+Del in a party field clears it.
    void ClearPartyField();

    // The reference field of a kind, and the kind of a field (0 for none).
    QLineEdit* ReferenceField(int kind) const;
    int KindOfField(const QWidget* field) const;
    // The open picker of a pick id, or null.
    QWidget* OpenPicker(int pickId) const { return pickers_.Get(pickId); }

    // The alphabetisation key being edited and the number to record.
    QString AlphaKey;
    std::int32_t TakenNumber = 0;

    QLineEdit* EditNimi = nullptr;
    QLineEdit* EditNimi2 = nullptr;
    QLineEdit* EditNimi3 = nullptr;
    QAction* MenuF5 = nullptr;

protected:
    // group: the party's role-row group; business: the list's business
    // object, which numbers new parties (may be null).
    PartyCard(QWidget* ownerList, std::uint8_t newMode, DO3Sidosdet* party, std::unique_ptr<DO3Sidoslaji>& group,
              CBUS3Sidosdet* business, const PartyCardTexts& texts);
    // Connects the card's commands once the derived card has built its pages
    // (EditNimi and the number field included): the number field, and the
    // check boxes and radio groups whose changes count as modified. Returns
    // the Ctrl+Del item.
    QAction* FinishCard(NumberEdit* numberField, std::initializer_list<const QCheckBox*> boxes,
                        std::initializer_list<const QButtonGroup*> groups);

    // A text field of the length.
    static QLineEdit* MakeEdit(QWidget* parent, const QString& name, int maxLength);
    // A text field in a row of the grid, under a label of the label name.
    static QLineEdit* AddEdit(QWidget* parent, QGridLayout* grid, const QString& name, const QString& labelName,
                              const QString& caption, int maxLength);
    // Text fields in rows of the grid, in order.
    struct EditRow {
        QLineEdit** edit;
        const char* name;
        const char* labelName;
        const char* caption;
        int maxLength;
    };
    static void AddEdits(QWidget* parent, QGridLayout* grid, std::initializer_list<EditRow> rows);
    // A read-only copy (of a name) shown on another page.
    static QLineEdit* AddCopy(QWidget* parent, QGridLayout* grid, const QString& name, const QString& caption);
    // Two columns of field rows on a page.
    struct Columns {
        QWidget* left;
        QWidget* right;
        QGridLayout* l;
        QGridLayout* r;
    };
    static Columns SplitPage(QWidget* page);
    // The field, its browse button and (unless a party field) the name beside it.
    QLineEdit* AddReferenceRow(QWidget* page, QGridLayout* grid, const ReferenceRow& row, QLabel** view = nullptr);

    // The card's own references (SharedRef::None). The code and name a
    // reference of the kind shows.
    virtual std::pair<QString, QString> ReferenceText(int kind) const = 0;
    // The row of the code, without a message; null when there is none.
    virtual std::unique_ptr<DA3OrvelDbObj> LookUp(int kind, const QString& text) const = 0;
    // The field's picker located on the text.
    virtual QWidget* MakePicker(int kind, const QString& text) = 0;
    // The object (null clears) into the party's reference of the kind.
    virtual void TakeReference(int kind, const DA3OrvelDbObj* source) = 0;
    // Copies of the names on the other pages, focus on the page's first field.
    virtual void PageFormChange() = 0;

    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Resolves the code field left last, if its text changed.
    void FlushPendingExit();
    void ForgetEnteredField() { enteredField_ = nullptr; }

private:
    const ReferenceRow* RowOf(int kind) const;
    void ShowReference(int kind);
    std::pair<QString, QString> SharedText(SharedRef ref);
    std::unique_ptr<DA3OrvelDbObj> SharedLookUp(SharedRef ref, const QString& text) const;
    QWidget* SharedPicker(SharedRef ref, const QString& text);
    void TakeShared(SharedRef ref, const DA3OrvelDbObj* source);
    // The state of the check boxes and radio groups.
    QString ChoiceState() const;

    DO3Sidosdet* party_;
    std::unique_ptr<DO3Sidoslaji>& group_;
    CBUS3Sidosdet* business_;
    const PartyCardTexts& texts_;
    NumberEdit* numberField_ = nullptr;
    std::vector<const QCheckBox*> choiceBoxes_;
    std::vector<const QButtonGroup*> choiceGroups_;
    PickerReferences pickers_;
    QMap<int, const ReferenceRow*> rows_;
    QMap<int, QLineEdit*> fields_;
    QMap<int, QLabel*> views_;
    // The kind each open picker was made for.
    QMap<int, int> pickerKinds_;
    // The code field entered last and its text then.
    QLineEdit* enteredField_ = nullptr;
    QString enteredText_;
    QString loadedChoices_;
};

} // namespace orvel
