// Everything a caller of the search engine needs.
#pragma once

#include "engine/AttributeTable.h"
#include "engine/CharTables.h"
#include "engine/ContentCriteria.h"
#include "engine/FileCriteria.h"
#include "engine/MetadataCriteria.h"
#include "engine/Persistent.h"
#include "engine/SearchComponent.h"
#include "engine/ResultTexts.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchRequest.h"
#include "engine/SizeText.h"
#include "engine/StringList.h"
