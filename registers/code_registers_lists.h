#pragma once

#include "data/registers/register_objects_codes.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_staff.h"
#include "registers/code_register_list.h"

#include <memory>

namespace orvel {

// The views of the code registers on their lists (LiveRowsView).
using TDV3Valuutta = LiveRowsView<TDB3Valuutta>;
using TDV3Toimehto = LiveRowsView<TDB3Toimehto>;
using TDV3Toimtapa = LiveRowsView<TDB3Toimtapa>;
using TDV3Titteli = LiveRowsView<TDB3Titteli>;
using TDV3Myynpiiri = LiveRowsView<TDB3Myynpiiri>;
using TDV3Henkkunta = LiveRowsView<TDB3Henkkunta>;
using TDV3Kiermaksu = LiveRowsView<TDB3Kiermaksu>;

// The exchange rate a picked currency brings to a document: its invoicing
// rate, except for the home currency "EUR" (in any case), which is always 1.
double PickedCurrencyRate(const DO3Valuutta& currency);

// The code registers' lists, each wholly described by its declaration.

// Currencies "Valuutakurssit" (window and picker 8).
const CodeRegisterDeclaration& CurrencyRegister();
using TUIL4Valuutta = DeclaredRegisterList<&CurrencyRegister>;

// Delivery terms "Toimitusehdot" (window and picker 5).
const CodeRegisterDeclaration& DeliveryTermsRegister();
using TUIL4Toimehto = DeclaredRegisterList<&DeliveryTermsRegister>;

// Delivery methods "Toimitustavat" (window and picker 4).
const CodeRegisterDeclaration& DeliveryMethodRegister();
using TUIL4Toimtapa = DeclaredRegisterList<&DeliveryMethodRegister>;

// Titles "Tittelit" (window and picker 106): the title is its own code, the
// list has one order and one search, which finds the first title beginning
// with the typed text.
const CodeRegisterDeclaration& TitleRegister();
using TUIL4Titteli = DeclaredRegisterList<&TitleRegister>;

// Sales districts "Myyntipiirit" (window and picker 107).
const CodeRegisterDeclaration& SalesDistrictRegister();
using TUIL4Myynpiiri = DeclaredRegisterList<&SalesDistrictRegister>;

// Staff "Henkilökunta" (window and picker 41).
const CodeRegisterDeclaration& StaffRegister();
using TUIL4Henkkunta = DeclaredRegisterList<&StaffRegister>;

// Recycling fees "Kierrätysmaksut" (window and picker 101): the code is a
// number, so the code search goes to the nearest number.
const CodeRegisterDeclaration& RecyclingFeeRegister();
using TUIL4Kiermaksu = DeclaredRegisterList<&RecyclingFeeRegister>;

} // namespace orvel
