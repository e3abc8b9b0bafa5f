#pragma once

#include "data/Posting.h"

namespace movements {

// The movements refuse with the one refusal of every posting.
using data::Refusal;

} // namespace movements
