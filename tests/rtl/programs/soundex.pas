program SoundexDemo;
uses StrUtils;
const Names: array[0..9] of string = ('Robert', 'Rupert', 'Rubin', 'Ashcraft', 'Tymczak', 'Pfister', 'Lee', 'A', 'Washington', 'Gutierrez');
var i: Integer;
begin
  for i := 0 to High(Names) do
    WriteLn(Names[i]:12, ' ', Soundex(Names[i]), ' ', Soundex(Names[i], 6), ' ', SoundexInt(Names[i]), ' ', SoundexWord(Names[i]), ' ', SoundexInt(Names[i], 6));
  WriteLn(SoundexSimilar('Robert', 'Rupert'), ' ', SoundexSimilar('Robert', 'Rubin'), ' ', SoundexCompare('Robert', 'Rupert'), ' ', SoundexCompare('Lee', 'Ashcraft') > 0);
  WriteLn(SoundexProc('Smith', 'Smyth'));
end.
