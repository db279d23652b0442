#pragma once

#include "platform/ui/form_building.h"
#include "shell/dialogs/register_edit_dialog.h"
#include "shell/lists/register_list_form.h"
#include "shell/menus/help.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace orvel {

// One entry field of a register editor, declared once: its control and label
// names, caption, kind (a masked text, a whole number or a decimal number
// within a range) and the row-object member it shows.
template <typename Row> struct EditorField {
    using Member = std::variant<QString Row::*, std::int16_t Row::*, std::int32_t Row::*, double Row::*>;
    QString name;      // "EditKoodi"
    QString labelName; // "LblKoodi"
    QString caption;   // "Tunnus"
    Member member;
    // Text fields: the picture mask, one letter a character ("!!!", or "X"
    // repeated: any character).
    QString mask;
    // Number fields: decimals and range.
    int decimals = 0;
    double minimum = 0;
    double maximum = 9999;
    // Numbers shown empty when 0.
    bool zeroBlank = false;
    // A field that must not be empty on "Taltioi".
    bool required = false;
    // A number field that must not be 0 (nor empty) on "Taltioi".
    bool nonZero = false;

    bool isText() const { return std::holds_alternative<QString Row::*>(member); }

    static EditorField Make(QString name, QString labelName, QString caption, Member member) {
        EditorField field;
        field.name = std::move(name);
        field.labelName = std::move(labelName);
        field.caption = std::move(caption);
        field.member = member;
        return field;
    }
};

// The editor of a code register: its fields come from a table of
// EditorField, on one page named after the register, with the caption
// "<register> : <code> - <text>". A register adds only what its fields do not
// say: extra checks (ValidateFields) or picker fields.
template <typename Row> class CodeRegisterEditor : public TVEK4Editdb {
public:
    CodeRegisterEditor(QWidget* ownerList, std::uint8_t newMode, QString registerName,
                       std::vector<EditorField<Row>> fields, int codeField, int textField)
        : TVEK4Editdb(ownerList, newMode), registerName_(std::move(registerName)), fields_(std::move(fields)),
          codeField_(codeField), textField_(textField) {
        PageForm->setTabText(0, registerName_);
        auto* layout = new QGridLayout(TabSivu1);
        layout->setColumnStretch(1, 1);
        for (const EditorField<Row>& field : fields_) {
            QLineEdit* edit = nullptr;
            if (field.isText()) {
                edit = new QLineEdit(TabSivu1);
                SetPictureMask(edit, field.mask);
                const int chars = std::min<int>(static_cast<int>(field.mask.size()), 35);
                const int width = edit->fontMetrics().averageCharWidth() * std::max(chars, 6) + 16;
                edit->setMinimumWidth(width);
                // Short codes keep a short field.
                if (chars <= 12)
                    edit->setMaximumWidth(width);
            } else {
                edit = new NumberEdit(field.decimals, field.minimum, field.maximum, TabSivu1);
                edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 10 + 12);
            }
            edit->setObjectName(field.name);
            AddFieldRow(layout, field.labelName, field.caption, edit);
            edits_.push_back(edit);
        }
        layout->setRowStretch(layout->rowCount(), 1);
        for (int index : {codeField_, textField_}) {
            if (index >= 0)
                connect(edits_[static_cast<size_t>(index)], &QLineEdit::editingFinished, this,
                        [this] { EditKoodiAfterExit(); });
        }
        connect(BtnApua, &QPushButton::clicked, this, [this] { BtnApuaClick(); });
    }

    std::uint8_t IsModified() override {
        for (QLineEdit* edit : edits_) {
            if (edit->isModified())
                return 1;
        }
        return 0;
    }
    std::uint8_t ValidateFields() override {
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (fields_[i].required && edits_[i]->text().trimmed().isEmpty())
                return 0;
            if (fields_[i].nonZero && static_cast<NumberEdit*>(edits_[i])->Value() == 0)
                return 0;
        }
        return 1;
    }
    void ClearModified() override {
        for (QLineEdit* edit : edits_)
            edit->setModified(false);
    }
    void FocusFirstField() override {
        if (!edits_.empty() && edits_.front()->isEnabled())
            edits_.front()->setFocus();
    }
    // "<register> : <code> - <text>" once the code is filled; an editor
    // without a code field shows "<register> : <text>".
    void UpdateCaption() override {
        QString caption = registerName_ + QStringLiteral(" : ");
        if (codeField_ < 0) {
            if (textField_ >= 0)
                caption += edits_[static_cast<size_t>(textField_)]->text();
            setWindowTitle(caption);
            return;
        }
        const QString code = edits_[static_cast<size_t>(codeField_)]->text();
        if (!code.isEmpty()) {
            caption += code + QStringLiteral(" - ");
            if (textField_ >= 0)
                caption += edits_[static_cast<size_t>(textField_)]->text();
        }
        setWindowTitle(caption);
    }
    void ObjectToFields() override {
        Row* row = this->row();
        for (size_t i = 0; i < fields_.size(); ++i) {
            const EditorField<Row>& field = fields_[i];
            QLineEdit* edit = edits_[i];
            if (row == nullptr) {
                edit->clear();
                continue;
            }
            std::visit(
                [&](auto member) {
                    using T = std::decay_t<decltype(row->*member)>;
                    if constexpr (std::is_same_v<T, QString>)
                        edit->setText(row->*member);
                    else
                        static_cast<NumberEdit*>(edit)->SetValue(static_cast<double>(row->*member), field.zeroBlank);
                },
                field.member);
        }
    }
    void FieldsToObject() override {
        // The field being edited hands its text over first.
        if (QWidget* focused = focusWidget())
            focused->clearFocus();
        Row* row = this->row();
        if (row == nullptr)
            return;
        for (size_t i = 0; i < fields_.size(); ++i) {
            QLineEdit* edit = edits_[i];
            std::visit(
                [&](auto member) {
                    using T = std::decay_t<decltype(row->*member)>;
                    if constexpr (std::is_same_v<T, QString>)
                        row->*member = edit->text();
                    else if constexpr (std::is_same_v<T, double>)
                        row->*member = static_cast<NumberEdit*>(edit)->Value();
                    else
                        row->*member = static_cast<T>(static_cast<NumberEdit*>(edit)->Value());
                },
                fields_[i].member);
        }
    }
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<Row>(); }

    // The caption follows the code and text as soon as either is left.
    void EditKoodiAfterExit() { UpdateCaption(); }

    QLineEdit* Field(const QString& name) const {
        for (QLineEdit* edit : edits_) {
            if (edit->objectName() == name)
                return edit;
        }
        return nullptr;
    }
    QLineEdit* LastField() const { return edits_.empty() ? nullptr : edits_.back(); }

protected:
    Row* row() const { return dynamic_cast<Row*>(DataObject.get()); }
    virtual void BtnApuaClick() { ShowHelpContents(); }

private:
    QString registerName_;
    std::vector<EditorField<Row>> fields_;
    std::vector<QLineEdit*> edits_;
    int codeField_;
    int textField_;
};

} // namespace orvel
