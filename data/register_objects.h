#pragma once

// All row objects of the code registers.
#include "data/register_objects_codes.h"
#include "data/register_objects_finance.h"
#include "data/register_objects_layout.h"
#include "data/register_objects_staff.h"
#include "data/user_objects.h"
