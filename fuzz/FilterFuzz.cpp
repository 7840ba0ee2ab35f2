// Any filter text on a data set with a field of every type and a Null in each. A text the
// filter refuses leaves the current filter; one it takes keeps only rows of the data set.
#include "fuzz/FuzzInput.h"
#include "platform/toolkit/DataSet.h"

#include <cstdlib>

namespace {

DataSetPtr Sample() {
    auto data = std::make_shared<DataSet>();
    const int id = data->AddField("l_id", FieldType::Integer);
    const int rate = data->AddField("en_rate", FieldType::Float);
    const int amount = data->AddField("en_je", FieldType::Decimal, 2);
    const int name = data->AddField("vc_name", FieldType::Text);
    const int day = data->AddField("d_rq", FieldType::DateTime);
    const int flag = data->AddField("l_flag", FieldType::Boolean);
    for (int i = 0; i < 6; ++i) {
        const int row = data->AppendRow();
        if (i == 5)
            continue; // a row of Nulls
        data->SetInt(row, id, i - 2);
        data->SetFloat(row, rate, 0.1 * i);
        data->SetScaled(row, amount, 12345 * (i - 1));
        data->SetText(row, name, i % 2 ? u"张三" : u"Li 'Si'");
        data->SetDateTime(row, day, 45658 + i);
        data->SetBool(row, flag, i % 2 == 0);
    }
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const DataSetPtr sample = Sample();
    FuzzInput input(data, size);
    const QString expression = input.Rest();
    QString error;
    const bool taken = sample->SetFilter(expression, &error);
    if (!taken && (error.isEmpty() || !sample->Filter().isEmpty()))
        std::abort(); // a refusal says why and keeps the previous (empty) filter
    if (sample->RecordCount() > sample->PhysicalRowCount())
        std::abort();
    for (int position = 0; position < sample->RecordCount(); ++position)
        if (sample->RowAt(position) < 0 || sample->RowAt(position) >= sample->PhysicalRowCount())
            std::abort();
    sample->SetFilter(QString());
    return 0;
}
