// Any request to any service of the demo store, for any of its users. A call answers a
// failure with a text or succeeds; what it answers as a recordset the module's reader reads.
#include "fuzz/DemoStore.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/StoreServices.h"
#include "platform/hostlib/XmlToRecordSet.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DemoStore demo;
    static const std::vector<QString> services = StoreServiceNames();
    FuzzInput input(data, size);
    const QString& service = services[input.Byte() % services.size()];
    const int user = demo.Users()[input.Byte() % demo.Users().size()];
    const QString request = input.Rest();
    const HostServices::ServiceAnswer answer = demo.Get().Call(service, request, Session{user});
    if (answer.status < 0) {
        if (answer.error.isEmpty() || !answer.result.isEmpty())
            std::abort(); // a refusal says why and answers nothing
        return 0;
    }
    if (!answer.result.isEmpty()) {
        DataSetPtr read;
        QString error;
        if (!XmlToRecordSet(answer.result, read, &error))
            std::abort(); // the store wrote an answer the module cannot read
    }
    demo.Restore();
    return 0;
}
