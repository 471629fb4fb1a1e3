// Everything a caller of the search engine needs.
#pragma once

#include "engine/CharTables.h"
#include "engine/ContentCriteria.h"
#include "engine/FileCriteria.h"
#include "engine/MetadataCriteria.h"
#include "engine/Persistent.h"
#include "engine/SearchComponent.h"
#include "engine/SearchCriteria.h"
#include "engine/SizeText.h"
#include "engine/StringList.h"
