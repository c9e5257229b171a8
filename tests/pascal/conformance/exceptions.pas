program Exceptions;
uses SysUtils;
var
  log: String;
  i: Integer;

procedure Fail(const msg: String);
begin
  raise Exception.Create(msg);
end;

function Guarded(n: Integer): String;
begin
  Result := 'start';
  try
    if n = 1 then Exit;
    Result := 'body';
  finally
    Result := Result + '+finally';
  end;
end;

procedure Nested;
begin
  try
    try
      Fail('inner');
    finally
      log := log + 'F1 ';
    end;
  except
    on E: Exception do
    begin
      log := log + 'caught:' + E.Message + ' ';
      raise;
    end;
  end;
end;

begin
  try
    Fail('boom');
    WriteLn('not reached');
  except
    on E: Exception do WriteLn('1: ', E.Message);
  end;
  try
    i := StrToInt('abc');
  except
    on E: EConvertError do WriteLn('2: convert error ', E.ClassName);
    on E: Exception do WriteLn('2: other');
  end;
  try
    i := 0;
    i := 10 div i;
  except
    on E: EDivByZero do WriteLn('3: ', E.ClassName);
  end;
  try
    try
      Fail('x');
    finally
      WriteLn('4: finally runs');
    end;
  except
    WriteLn('4: then except');
  end;
  WriteLn('5: ', Guarded(1), ' ', Guarded(2));
  log := '';
  try
    Nested;
  except
    on E: Exception do log := log + 'outer:' + E.Message;
  end;
  WriteLn('6: ', log);
  for i := 1 to 3 do
  begin
    try
      if i = 2 then Continue;
      Write('body', i, ' ');
    finally
      Write('fin', i, ' ');
    end;
  end;
  WriteLn;
  try
    raise EConvertError.Create('custom');
  except
    on E: EDivByZero do WriteLn('wrong');
    on E: EConvertError do WriteLn('7: ', E.Message, ' ', E is Exception);
  end;
  try
    try
      Fail('first');
    except
      Fail('second');
    end;
  except
    on E: Exception do WriteLn('8: ', E.Message);
  end;
  WriteLn('done');
end.
