// The checks both XML fuzz targets run on a parsed document.
#pragma once

#include "XmlDocument.h"

// Reads every element and attribute, edits the document and, for a text without syntax
// errors, compares the maintained index with a fresh parse; aborts on a broken invariant.
void ExerciseDocument(CXmlDocument& document);
