#pragma once

// The system profile: win.ini in the Windows directory, read as a profile file. One entry has an answer of the platform's own when
// the file lacks it: the default printer, entry "device" of section "windows".
// It is then the desktop's default print queue as "QUEUE,CUPS,QUEUE:", printed
// through the CUPS driver, or, when the desktop has no print queue at all, the
// built-in PDF printer "PDF,PDF,FILE:" (the device is called "PDF" so that the
// print dialog's line reads "PDF printer on FILE:"). An entry the user wrote is
// always given as it stands, even a malformed one or one that names the PDF
// printer by the device name "PDF Printer", which the driver takes like
// any other name: the caller judges it.

#include "platform/privateprofile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The value of key in section of win.ini, at most bufferSize - 1 characters, or
// defaultValue (cut the same way) when the key is absent and the platform has no
// answer of its own.
std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::size_t bufferSize = ProfileStringBuffer);

// The default printer entry when win.ini names none.
inline constexpr std::string_view BuiltInPdfPrinterEntry = "PDF,PDF,FILE:";
std::string DefaultPrinterEntry();
