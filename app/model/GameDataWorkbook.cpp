// The mapper is made for every table of the datasheet, which is slow to compile: it is done here alone.

#include "app/model/VorGameData.h"
#include "foundation/sheets/ObjectMapper.h"

namespace Vorlane {

void VorGameData::LoadFromExcel(std::string_view xlsxFile) {
    using namespace SheetMapping;
    const ExcelReader reader(xlsxFile);
    ObjectMapper mapper(reader);
    if (!mapper.MapInto(*this, [](std::string_view field) { return SheetTableAttribute{TablePath(field)}; }))
        throw KestLib::KFormatError(mapper.Faults().front());
    ProcessAndValidate();
    if (!SkillShotData || !BulletTimeData || !MiscData)
        throw KestLib::KFormatError("SkillShotData, BulletTimeData or MiscData is missing");
}

} // namespace Vorlane
