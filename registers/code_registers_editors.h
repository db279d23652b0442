#pragma once

#include "data/registers/register_objects_codes.h"
#include "data/registers/register_objects_finance.h"
#include "registers/code_register_editor.h"

#include <QCheckBox>

namespace orvel {

// The editor of one currency. The purchase rate has no field: a changed
// currency keeps its stored rate, a new one gets 0.
class TUIE4Valuutta : public CodeRegisterEditor<DO3Valuutta> {
    Q_OBJECT
public:
    TUIE4Valuutta(QWidget* ownerList, std::uint8_t newMode);

    QLineEdit* EditKoodi;
    QLineEdit* EditNimi;
    NumberEdit* NumLaskutus;
    NumberEdit* NumTullaus;
};

// The editor of one delivery term.
class TUIE4Toimehto : public CodeRegisterEditor<DO3Toimehto> {
    Q_OBJECT
public:
    TUIE4Toimehto(QWidget* ownerList, std::uint8_t newMode);

    QLineEdit* EditKoodi;
    QLineEdit* EditEhto;
};

// The editor of one delivery method, with the express flag (bit 0 of VALINNAT).
class TUIE4Toimtapa : public CodeRegisterEditor<DO3Toimtapa> {
    Q_OBJECT
public:
    TUIE4Toimtapa(QWidget* ownerList, std::uint8_t newMode);

    // A changed flag alone also counts as a change.
    std::uint8_t IsModified() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    QLineEdit* EditKoodi;
    QLineEdit* EditTapa;
    QCheckBox* CBPikatoimitus;
};

// The editor of one title: the title is its own code.
class TUIE4Titteli : public CodeRegisterEditor<DO3Titteli> {
    Q_OBJECT
public:
    TUIE4Titteli(QWidget* ownerList, std::uint8_t newMode);

    QLineEdit* EditNimi;
};

// The editor of one sales district: code and name are both needed; the code
// is kept as typed.
class TUIE4Myynpiiri : public CodeRegisterEditor<DO3Myynpiiri> {
    Q_OBJECT
public:
    TUIE4Myynpiiri(QWidget* ownerList, std::uint8_t newMode);

    QLineEdit* EditTunnus;
    QLineEdit* EditNimi;
};

// The editor of one recycling fee: the code is a number from 1 to 99.
class TUIE4Kiermaksu : public CodeRegisterEditor<DO3Kiermaksu> {
    Q_OBJECT
public:
    TUIE4Kiermaksu(QWidget* ownerList, std::uint8_t newMode);

    NumberEdit* NumTunnus;
    QLineEdit* EditNimi;
    NumberEdit* NumMaksu;
};

} // namespace orvel
