#pragma once

#include "data/parties/mailing_business.h"
#include "data/parties/mailing_labels.h"
#include "shell/dialogs/ok_dialog.h"

#include <QPointer>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace orvel {

// "Tarrojen valintaehdot": the selection of a bulk build from customers.
class TUIP3SidostarraEhto : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3SidostarraEhto(QWidget* owner);

    // The conditions as the fields hold them. A post code that is not a
    // number throws PromptValueError.
    MailingBuildConditions Conditions() const;

    QLineEdit* EditMyyja;
    QToolButton* SBMyyja;
    QLineEdit* NumAsryhma1;
    QToolButton* SBAsiaryhm1;
    QLineEdit* NumAsryhma2;
    QToolButton* SBAsiaryhm2;
    QLineEdit* EditPostino1;
    QLineEdit* EditPostino2;
    QCheckBox* CBHenkryhm;
    QCheckBox* CBAinaTarra;
    QCheckBox* CBVainAktiiviset;
    // The salesperson last picked with the picker; 0 = none.
    std::int32_t SalespersonId = 0;

    void SBMyyjaClick();
    void SBAsiaryhm1Click(int tag);
    void MenuF5Click();
    void CBHenkryhmExit();

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    QPointer<QWidget> picker_;
    QLineEdit* groupField_ = nullptr;
};

// A field of the selection prompt that does not convert.
class PromptValueError : public std::runtime_error {
public:
    explicit PromptValueError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// "Valitse kentät": the line of each label item.
class TUIP3SidostarraJarj : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3SidostarraJarj(QWidget* owner, DT3SidostarraJarj& order);

    void ButtonOkClick();

    QComboBox* CBoxTitteli;
    QComboBox* CBoxHenknimi;
    QComboBox* CBoxNimi;
    QComboBox* CBoxNimi2;
    QComboBox* CBoxNimi3;
    QComboBox* CBoxLahiosoite;
    QComboBox* CBoxPostiosoite;
    QComboBox* CBoxMaa;

private:
    std::array<QComboBox*, kLabelItemCount> Boxes() const;
    DT3SidostarraJarj& order_;
};

} // namespace orvel
