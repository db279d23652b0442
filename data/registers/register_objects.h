#pragma once

// All row objects of the code registers.
#include "data/registers/register_objects_codes.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_objects_layout.h"
#include "data/registers/register_objects_staff.h"
#include "data/registers/user_objects.h"
