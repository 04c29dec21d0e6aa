// The four base modules of the option database: picture (module 1), sound (2), basic TV (3)
// and advanced TV (4). Their rows are in their source files.
#pragma once

#include "app/OptionDatabase/OptionTable.h"

namespace OptionDatabase {

// Generates a table-driven module class: storage for exactly Items options held inside the object,
// a constructor, and a static Table() that gives out the rows without needing an instance. The
// constructor and Table() are defined beside the rows in each module's source file.
#define OPTION_TABLE_MODULE(Name, Items)                                                                     \
    class Name : public TableModule {                                                                        \
        JQ_CLASS(Name, OptionModuleClass)                                                                    \
    public:                                                                                                  \
        Name(XObject* owner, intptr_t arg);                                                                  \
        static std::span<const OptionRow> Table();                                                           \
                                                                                                             \
    private:                                                                                                 \
        OptionParts<Items> items_{this};                                                                     \
    };

// The count fixes the storage at compile time, so it has to follow the row table. BasicTVModule,
// for example, asserts that its table has 32 rows, and adding one means raising both numbers.
OPTION_TABLE_MODULE(PictureModule, 30)
OPTION_TABLE_MODULE(AudioModule, 19)
OPTION_TABLE_MODULE(BasicTVModule, 32)
OPTION_TABLE_MODULE(AdvancedTVModule, 14)

} // namespace OptionDatabase
