#pragma once

namespace paginor {

// The most characters each text field of the document form and of the settings accepts.
struct FormFieldLimits
{
    static constexpr int kHouseNumberDigits = 6;
    static constexpr int kLocationName = 40;
    static constexpr int kDepartmentName = 25;
    static constexpr int kOtherActivity = 40;
    static constexpr int kDocumentName = 40;
    static constexpr int kAdditionalInfo = 30;
    static constexpr int kFileName = 40;
    static constexpr int kFilePrefix = 5;
};

} // namespace paginor
