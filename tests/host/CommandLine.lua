--- The exit status, standard output and standard error of another run of this program.
local function qvhost(...)
  local words = {arg[-1], ...}
  for i, word in ipairs(words) do words[i] = "'" .. word:gsub("'", [['\'']]) .. "'" end
  local _, how, status = os.execute(table.concat(words, " ") .. " >out 2>err")
  expect(how, "exit")
  return status, readFile("out"), readFile("err")
end

local opening = [[
local model = rk.zero.Model()
local source = qv.data.srccache.DataSourceInfo.createObject("car.json", "Controller", model)
local conn = qv.data.srccache.CacheConnection.createConnection({source}, model)
]]

test("HandsTheScriptAllThatFollowsIt", function()
  writeFile("echo.lua", 'print(arg[0], table.concat(arg, "|"), select("#", ...))')
  expect({qvhost("echo.lua", "--trace", "-e", "", "--", "[1,2]", "--help")},
         {0, "echo.lua\t--trace|-e||--|[1,2]|--help\t6\n", ""})
  expect({qvhost("-e", "-- a comment\nprint(#arg)")}, {0, "0\n", ""})
end)

test("TellsItsUsage", function()
  writeFile("empty.lua", "")
  for _, words in ipairs {{}, {"--trace"}, {"-e"}, {"--odd", "empty.lua"}, {"-e", "", "empty.lua"}, {"absent.lua"}} do
    local status, output, errors = qvhost(table.unpack(words))
    expect({status, output, errors ~= ""}, {2, "", true})
  end
  expectIn(select(3, qvhost("-e", "", "word")), "excludes")
  for option, part in pairs {["--help"] = "--trace", ["--version"] = "qvhost 1."} do
    local status, output = qvhost(option)
    expect(status, 0)
    expectIn(output, part)
  end
end)

test("ReportsAnUncaughtErrorWithItsLine", function()
  for code, report in pairs {
    ['qv.data.srccache.DataSourceInfo.createObject("/nowhere/bus.json", "Bus", model)'] =
      "bad.lua:4: qv_data_source_cache:messages:DataSourceNotFound: The data source '/nowhere/bus.json' does not exist.\n",
    ['error("No.")'] = "bad.lua:4: host:error: No.\n",
    ['error({identifier = "my:own", message = "No."})'] = "bad.lua:4: my:own: No.\n",
    ["error()"] = "bad.lua:4: host:error: nil\n",
    ["local function f() return 1 + f() end f()"] = "stack overflow",
    ["x = = 1"] = "host:error: bad.lua:4: unexpected symbol",
  } do
    writeFile("bad.lua", opening .. code)
    local status, output, errors = qvhost("bad.lua")
    expect({status, output}, {1, ""})
    expectIn(errors, report)
  end
end)

test("ShowsControlCharactersEscapedAndWhole", function()
  writeFile("names.json", '{"S": {"a\\u0000b": 1e999}, "T": {"x\\u001b[31mRED\\n2nd": 1, "x\\u001b[31mRED\\n2nd": 2}}')
  local name = [[x\x1B[31mRED\n2nd]]
  for code, report in pairs {
    ['error("a\\0b\\27[1m\\n2nd")'] = [[bad.lua:4: host:error: a\x00b\x1B[1m\n2nd]] .. "\nstack traceback:",
    ['error({identifier = "my:\\0own", message = "No\\0."})'] = [[bad.lua:4: my:\x00own: No\x00.]] .. "\n",
    ['conn:copyVariableToVORLAX("x\\27[31mRED\\n2nd")'] = "CacheMgr: +++ Look for value: " .. name .. " | src: ",
    [ [[local s = qv.data.srccache.DataSourceInfo.createObject("names.json", "S", model)
      qv.data.srccache.CacheConnection.createConnection({s}, model)]] ] =
      [[bad.lua:5: qv_data_adapter:messages:CannotReadVariable: The variable 'a\x00b' in the section 'S' of ']],
    [ [[local s = qv.data.srccache.DataSourceInfo.createObject("names.json", "T", model)
      qv.data.srccache.CacheConnection.createConnection({s}, model)]] ] =
      "The variable '" .. name .. "' in the section 'T' of '",
  } do
    writeFile("bad.lua", opening .. code)
    local _, _, errors = qvhost("--trace", "bad.lua")
    expectIn(errors, report)
    expect(errors:find("[%z\1-\8\11-\31\127]"), nil)
  end
end)

test("SaysWhereADataFileIsBrokenAndTracesIt", function()
  writeFile("broken.json", '{"Controller": {"gain": 2.5,\n}}')
  writeFile("read.lua", [[
local model = rk.zero.Model()
for _, place in ipairs {{"broken.json", "Controller"}, {"car.json", "Brakes"}} do
  local source = qv.data.srccache.DataSourceInfo.createObject(place[1], place[2], model)
  local read, failure = pcall(function()
    qv.data.srccache.CacheConnection.createConnection({source}, model):copyVariableToVORLAX("gain")
  end)
  print(failure.identifier, failure.message)
end
]])
  local status, output, errors = qvhost("--trace", "read.lua")
  expect(status, 0)
  expectIn(output, "NoReadingAdaptersFound\tNo adapter can read the section 'Controller' of '")
  expectIn(output, "broken.json'. The file has no sections. It is not a valid JSON object: line 2, column 1: ")
  expectIn(output, "car.json'. The file has no section 'Brakes'. Its sections are 'Controller', 'Plant', 'Tyres'.\n")
  expectIn(errors, "qvdataadapter::Json: '")
  expectIn(errors, "broken.json' has no sections. It is not a valid JSON object: line 2, column 1: ")
  expectIn(errors, "car.json' has no section 'Brakes'. Its sections are 'Controller', 'Plant', 'Tyres'.\n")
end)

test("TracesUntilTheProcessEnds", function()
  local status, output, errors = qvhost("--trace", "-e", opening)
  expect({status, output}, {0, ""})
  for line in errors:gmatch("[^\n]+") do assert(line:find("^qvdatasrccache::%a+: ."), line) end
  expectIn(errors, "qvdatasrccache::CacheMgr: +++ unregister consumer: ")
  expectIn(errors, "qvdatasrccache::CacheMgr: --- aboutToDestroy\n")
end)

test("TracesWhyAnEvaluationFailed", function()
  local status, output, errors = qvhost("--trace", "-e", opening .. [[
    conn:assignInVariable("diamètre", 0.5, source)
    print(#conn:evalinExprInSource(source, "diamètre * 2"), conn:evalinExprInSource(source, '_ENV["diamètre"] * 2'))
  ]])
  expect({status, output}, {0, "0\t1.0\n"})
  expectIn(errors, "\nplatform::Interpreter: The expression 'diamètre * 2' failed: syntax error: expression:1: <eof> "
                   .. [=[expected near '<\195>'. 'diamètre' is not a Lua name: write it as _ENV["diamètre"]]=] .. "\n")
end)

test("ClosesTheStateHoweverTheScriptEnds", function()
  local lastWords = [[
    last = setmetatable({}, {__gc = function() io.write(conn:getAllData(rk.zero.Model())[1].name) end})
  ]]
  for ending, expected in pairs {
    [""] = 0,
    ["os.exit()"] = 0,
    ["os.exit(false)"] = 1,
    ["pcall(os.exit, 7, true)"] = 7,
    ["coroutine.wrap(os.exit)(7)"] = 7,
    ["setmetatable({}, {__gc = function() os.exit(7) end}) collectgarbage()"] = 7,
    ["getmetatable(last).__gc = (function(f) return function() f() os.exit(7) end end)(getmetatable(last).__gc)"] = 7,
  } do
    expect({qvhost("-e", opening .. lastWords .. ending)}, {expected, "gain", ""})
  end
end)
