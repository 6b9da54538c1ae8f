-- Turns a program's Markdown manual into a manual page: the document's title heading gives way to NAME (from the
-- metadata field "whatis") and DESCRIPTION, which takes the text before the first section; every other heading
-- moves up one level, sections in capitals as manual pages write them. A table of two columns (an option and its
-- meaning, a status and its meaning) becomes the indented list that manual pages use for options.
local function upper(inlines)
  return pandoc.walk_inline(pandoc.Span(inlines), {
    Str = function(s) return pandoc.Str(pandoc.text.upper(s.text)) end,
    Code = function(c) return pandoc.Str(pandoc.text.upper(c.text)) end,
  }).content
end

local function asTaggedList(block)
  local simple = pandoc.utils.to_simple_table(block)
  if #simple.headers ~= 2 then return block end
  local items = {}
  for _, row in ipairs(simple.rows) do
    table.insert(items, {pandoc.utils.blocks_to_inlines(row[1]), {row[2]}})
  end
  return pandoc.DefinitionList(items)
end

function Pandoc(doc)
  local name = pandoc.utils.stringify(doc.meta.program or "")
  local whatis = pandoc.utils.stringify(doc.meta.whatis or "")
  local blocks = {
    pandoc.Header(1, "NAME"),
    pandoc.Para({pandoc.Str(name), pandoc.Space(), pandoc.Str("-"), pandoc.Space(), pandoc.Str(whatis)}),
    pandoc.Header(1, "DESCRIPTION"),
  }
  local seenTitle = false
  for _, block in ipairs(doc.blocks) do
    if block.t == "Header" and block.level == 1 and not seenTitle then
      seenTitle = true
    elseif block.t == "Header" then
      local level = math.max(block.level - 1, 1)
      local content = level == 1 and upper(block.content) or block.content
      table.insert(blocks, pandoc.Header(level, content, block.attr))
    elseif block.t == "Table" then
      table.insert(blocks, asTaggedList(block))
    else
      table.insert(blocks, block)
    end
  end
  doc.blocks = blocks
  return doc
end
