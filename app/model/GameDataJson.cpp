// The JSON of the datasheet.

#include "app/model/VorGameData.h"
#include "foundation/KJsonRecord.h"

KJSON_RECORD(Vorlane::VorGameData);
